#include "engine/physics/DropSolver.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {

namespace {

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Fixed stripe count: the order of the pair corrections never depends on the threads.
constexpr int kStripes = 16;

inline b2Transform PoseAt(const DropObstacle& o, float t) {
    float a = o.angle + o.angularVelocity * t;
    b2Vec2 c = o.center + t * o.velocity;
    b2Transform xf;
    xf.q.Set(a);
    xf.p = c - b2Mul(xf.q, o.localCenter);
    return xf;
}

} // namespace

DropSolver::DropSolver() = default;

DropSolver::~DropSolver() {
    SetThreads(0);
}

void DropSolver::SetThreads(int workers) {
    workers = std::clamp(workers, 0, 15);
    if (workers == static_cast<int>(workers_.size())) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
    quit_ = false;
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this] { WorkerLoop(); });
}

void DropSolver::Resize(std::size_t n) {
    x.resize(n);
    v.resize(n);
    radius.resize(n);
    invMass.resize(n);
    gravityScale.resize(n);
    damping.resize(n);
    layer.resize(n);
    collideMask.resize(n);
}

// --- threads ------------------------------------------------------------------------------------------

void DropSolver::WorkerLoop() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || active_.load(std::memory_order_acquire); });
            if (quit_) return;
        }
        // Awake for the length of one step: batches follow each other within microseconds.
        while (active_.load(std::memory_order_acquire)) {
            if (!RunTasks()) Relax();
        }
    }
}

bool DropSolver::RunTasks() {
    bool ran = false;
    for (;;) {
        uint64_t claim = next_.load(std::memory_order_acquire);
        uint32_t index = static_cast<uint32_t>(claim);
        if (index >= static_cast<uint32_t>(jobCount_.load(std::memory_order_acquire)) ||
            (claim >> 32) != static_cast<uint32_t>(batch_.load(std::memory_order_acquire)))
            return ran;
        if (!next_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel)) continue;
        const std::function<void(int)>* job = job_.load(std::memory_order_acquire);
        (*job)(static_cast<int>(index));
        remaining_.fetch_sub(1, std::memory_order_acq_rel);
        ran = true;
    }
}

void DropSolver::ParallelFor(int count, const std::function<void(int)>& fn) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int k = 0; k < count; ++k)
            fn(k);
        return;
    }
    uint32_t b = static_cast<uint32_t>(batch_.load(std::memory_order_relaxed) + 1);
    remaining_.store(count, std::memory_order_relaxed);
    job_.store(&fn, std::memory_order_relaxed);
    jobCount_.store(0, std::memory_order_relaxed);
    batch_.store(b, std::memory_order_release);
    next_.store(static_cast<uint64_t>(b) << 32, std::memory_order_release);
    jobCount_.store(count, std::memory_order_release);
    RunTasks();
    while (remaining_.load(std::memory_order_acquire) > 0)
        Relax();
}

// --- the step -----------------------------------------------------------------------------------------

void DropSolver::BuildGrid(float dt, b2Vec2 gravity) {
    const int n = static_cast<int>(x.size());
    float rmax = 0.0f;
    b2Vec2 lo = x[0], hi = x[0];
    for (int i = 0; i < n; ++i) {
        rmax = std::max(rmax, radius[static_cast<std::size_t>(i)]);
        lo = b2Min(lo, x[static_cast<std::size_t>(i)]);
        hi = b2Max(hi, x[static_cast<std::size_t>(i)]);
    }
    rmax_ = std::max(rmax, 1e-4f);
    (void)gravity;
    (void)dt;
    cell_ = 3.0f * rmax_;
    // Far-flung drops must not make a huge grid: wider cells cost pairs to test, never missed pairs.
    const double cellLimit = 4.0 * n + 4096.0;
    for (;;) {
        double w = std::floor((hi.x - lo.x) / cell_) + 1.0;
        double h = std::floor((hi.y - lo.y) / cell_) + 1.0;
        if (w * h <= cellLimit) {
            nx_ = static_cast<int>(w);
            ny_ = static_cast<int>(h);
            break;
        }
        cell_ *= 2.0f;
    }
    origin_ = lo;
    const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_);
    cellStart_.assign(cells + 1, 0);
    cellOf_.resize(static_cast<std::size_t>(n));
    const float inv = 1.0f / cell_;
    for (int i = 0; i < n; ++i) {
        b2Vec2 p = x[static_cast<std::size_t>(i)] - lo;
        int cx = std::clamp(static_cast<int>(p.x * inv), 0, nx_ - 1);
        int cy = std::clamp(static_cast<int>(p.y * inv), 0, ny_ - 1);
        int c = cy * nx_ + cx;
        cellOf_[static_cast<std::size_t>(i)] = c;
        ++cellStart_[static_cast<std::size_t>(c) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    order_.resize(static_cast<std::size_t>(n));
    std::vector<int>& fill = scratchFill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < n; ++i)
        order_[static_cast<std::size_t>(
            fill[static_cast<std::size_t>(cellOf_[static_cast<std::size_t>(i)])]++)] = i;
    auto N = static_cast<std::size_t>(n);
    sx_.resize(N), sv_.resize(N), sprev_.resize(N), sr_.resize(N), sw_.resize(N), sg_.resize(N);
    slayer_.resize(N), smask_.resize(N), srow_.resize(N), scol_.resize(N);
    for (std::size_t s = 0; s < N; ++s) {
        std::size_t i = static_cast<std::size_t>(order_[s]);
        sx_[s] = x[i];
        sv_[s] = v[i];
        sr_[s] = radius[i];
        sw_[s] = invMass[i];
        sg_[s] = gravityScale[i];
        slayer_[s] = layer[i];
        smask_[s] = collideMask[i];
        srow_[s] = cellOf_[i] / nx_;
        scol_[s] = cellOf_[i] % nx_;
    }
    stripes_ = std::min(kStripes, ny_);
    stripeRows_ = (ny_ + stripes_ - 1) / stripes_;
    stripes_ = (ny_ + stripeRows_ - 1) / stripeRows_;
    stripePairs_.resize(static_cast<std::size_t>(stripes_));
    scratchFast_.resize(static_cast<std::size_t>(stripes_));
    stripeTouches_.resize(static_cast<std::size_t>(stripes_));
    crowdedStripe_.assign(static_cast<std::size_t>(stripes_), 0);
}

void DropSolver::FindPairs(float dt, b2Vec2 gravity) {
    const int n = static_cast<int>(sx_.size());
    travel_.resize(static_cast<std::size_t>(n));
    float g = gravity.Length();
    for (int i = 0; i < n; ++i) {
        auto s = static_cast<std::size_t>(i);
        travel_[s] = std::min((sv_[s].Length() + g * std::fabs(sg_[s]) * dt) * dt, maxTranslation);
    }
    const float slop = 0.1f * rmax_;
    dropObstacles_.resize(static_cast<std::size_t>(n));
    auto stripeRange = [&](int s, int& first, int& last) {
        int r0 = s * stripeRows_, r1 = std::min(ny_, (s + 1) * stripeRows_);
        first = cellStart_[static_cast<std::size_t>(r0 * nx_)];
        last = cellStart_[static_cast<std::size_t>(r1 * nx_)];
    };
    ParallelFor(stripes_, [&](int s) {
        auto& own = stripePairs_[static_cast<std::size_t>(s)];
        auto& fast = scratchFast_[static_cast<std::size_t>(s)];
        own.clear();
        fast.clear();
        int first, last;
        stripeRange(s, first, last);
        for (int i = first; i < last; ++i) {
            auto si = static_cast<std::size_t>(i);
            const b2Vec2 p = sx_[si];
            const float ri = sr_[si], ti = travel_[si];
            const bool slowI = 2.0f * rmax_ + 2.0f * ti + slop <= cell_;
            const int row = srow_[si], col = scol_[si];
            int partners = 0;
            auto consider = [&](int j, bool toFast) {
                auto sj = static_cast<std::size_t>(j);
                if ((smask_[si] & (1 << (slayer_[sj] & 31))) == 0) return;
                float reach = ri + sr_[sj] + ti + travel_[sj] + slop;
                if (b2DistanceSquared(p, sx_[sj]) >= reach * reach) return;
                if (partners >= maxPartners) {
                    crowdedStripe_[static_cast<std::size_t>(s)] = 1;
                    return;
                }
                ++partners;
                float w = sw_[si] + sw_[sj];
                if (!(w > 0.0f)) return;
                (toFast ? fast : own).push_back({i, j, ri + sr_[sj], sw_[si] / w, sw_[sj] / w});
            };
            auto slow = [&](int j) {
                auto sj = static_cast<std::size_t>(j);
                return 2.0f * rmax_ + 2.0f * travel_[sj] + slop <= cell_;
            };
            if (slowI) {
                // Half of the 3x3 block: the rest of this cell, the next one on the row, the row above.
                auto scanCell = [&](int cx, int cy, int from) {
                    if (cx < 0 || cx >= nx_ || cy >= ny_) return;
                    int c = cy * nx_ + cx;
                    int a = std::max(cellStart_[static_cast<std::size_t>(c)], from);
                    int b = cellStart_[static_cast<std::size_t>(c) + 1];
                    for (int j = a; j < b; ++j)
                        if (slow(j)) consider(j, false);
                };
                scanCell(col, row, i + 1);
                scanCell(col + 1, row, 0);
                for (int dx = -1; dx <= 1; ++dx)
                    scanCell(col + dx, row + 1, 0);
            } else {
                // A fast drop owns its pairs with slower drops, and with equally fast ones of a higher slot.
                int k = static_cast<int>(std::ceil((ri + rmax_ + 2.0f * ti + slop) / cell_));
                k = std::min(k, std::max(nx_, ny_));
                for (int cy = std::max(0, row - k); cy <= std::min(ny_ - 1, row + k); ++cy) {
                    int c0 = cy * nx_ + std::max(0, col - k);
                    int c1 = cy * nx_ + std::min(nx_ - 1, col + k);
                    int a = cellStart_[static_cast<std::size_t>(c0)];
                    int b = cellStart_[static_cast<std::size_t>(c1) + 1];
                    for (int j = a; j < b; ++j) {
                        if (j == i) continue;
                        auto sj = static_cast<std::size_t>(j);
                        float tj = travel_[sj];
                        if (!slow(j) && !(ti > tj || (ti == tj && i < j))) continue;
                        consider(j, true);
                    }
                }
            }
            // Walls in reach over the whole step (the sweeps before the substeps and the substeps each move
            // a drop at most maxTranslation, see ProjectDrop).
            auto& cand = dropObstacles_[si];
            cand.clear();
            float e = ri + 2.0f * maxTranslation + slop;
            b2AABB box{{p.x - e, p.y - e}, {p.x + e, p.y + e}};
            for (std::size_t o = 0; o < obstacles.size(); ++o) {
                const DropObstacle& ob = obstacles[o];
                if ((smask_[si] & (1 << (ob.layer & 31))) == 0) continue;
                if (b2TestOverlap(box, ob.box)) cand.push_back(static_cast<int>(o));
            }
        }
    });
    fastPairs_.clear();
    for (int k = 0; k < stripes_; ++k) {
        const auto& f = scratchFast_[static_cast<std::size_t>(k)];
        fastPairs_.insert(fastPairs_.end(), f.begin(), f.end());
    }
    crowded = std::any_of(crowdedStripe_.begin(), crowdedStripe_.end(), [](uint8_t c) { return c != 0; });
}

namespace {

inline void SolveContact(b2Vec2& xi, b2Vec2& xj, float rr, float ai, float aj, float k) {
    b2Vec2 d = xj - xi;
    float d2 = b2Dot(d, d);
    if (d2 >= rr * rr) return;
    float dist = std::sqrt(d2);
    b2Vec2 n = dist > 1e-6f ? (1.0f / dist) * d : b2Vec2(0.0f, 1.0f);
    float pen = (rr - dist) * k;
    xi -= (pen * ai) * n;
    xj += (pen * aj) * n;
}

inline void CapSeparation(const b2Vec2& xi, const b2Vec2& xj, b2Vec2& vi, b2Vec2& vj, const b2Vec2& ui,
                          const b2Vec2& uj, float rr, float ai, float aj, float cap) {
    b2Vec2 d = xj - xi;
    float d2 = b2Dot(d, d);
    if (d2 >= rr * rr || d2 < 1e-12f) return;
    b2Vec2 n = (1.0f / std::sqrt(d2)) * d;
    float vn = b2Dot(vj - vi, n);
    // What the pair had before the substep may stay (a flowing pile parts freely); only separation
    // the overlap correction made is capped.
    float limit = std::max(cap, b2Dot(uj - ui, n));
    if (vn <= limit) return;
    float ex = vn - limit;
    vi += (ex * ai) * n;
    vj -= (ex * aj) * n;
}

} // namespace

void DropSolver::SolvePairs(bool capSeparation) {
    const float cap = maxSeparationSpeed;
    const float k = stiffness;
    const float slop = 0.05f * rmax_;
    auto run = [&](const std::vector<Pair>& pairs) {
        if (capSeparation) {
            for (const Pair& p : pairs) {
                auto i = static_cast<std::size_t>(p.i), j = static_cast<std::size_t>(p.j);
                CapSeparation(sx_[i], sx_[j], sv_[i], sv_[j], su_[i], su_[j], p.rr + slop, p.ai, p.aj, cap);
            }
        } else {
            for (const Pair& p : pairs) {
                auto i = static_cast<std::size_t>(p.i), j = static_cast<std::size_t>(p.j);
                SolveContact(sx_[i], sx_[j], p.rr, p.ai, p.aj, k);
            }
        }
    };
    // A stripe's pairs reach into the stripe above it only: even stripes never share a drop, nor odd.
    ParallelFor((stripes_ + 1) / 2, [&](int k) { run(stripePairs_[static_cast<std::size_t>(2 * k)]); });
    ParallelFor(stripes_ / 2, [&](int k) { run(stripePairs_[static_cast<std::size_t>(2 * k + 1)]); });
    run(fastPairs_);
}

void DropSolver::ProjectDrop(int i, bool record, std::vector<DropTouch>* touches) {
    auto si = static_cast<std::size_t>(i);
    b2Vec2& p = sx_[si];
    const b2Vec2 prev = sprev_[si];
    // However hard its neighbours push, a drop goes no further than the most anything travels in a step:
    // in the sweeps before the substeps from where it started, in the substeps from where those left it
    // (so a drop at full speed that they moved a little keeps its speed instead of being held back).
    b2Vec2 moved = p - sstart_[si];
    float m2 = moved.LengthSquared();
    if (m2 > maxTranslation * maxTranslation) p = sstart_[si] + (maxTranslation / std::sqrt(m2)) * moved;
    const float r = sr_[si];
    const float slop = 0.05f * rmax_;
    for (int o : dropObstacles_[si]) {
        const DropObstacle& ob = obstacles[static_cast<std::size_t>(o)];
        const b2Transform& xf = posed_[static_cast<std::size_t>(o)];
        const b2Shape* shape = ob.shape;
        b2Vec2 normal(0, 0); // out of the obstacle
        b2Vec2 surface(0, 0);
        float gap = 0.0f; // centre distance beyond the surface minus the radius
        bool near = false;
        switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* c = static_cast<const b2CircleShape*>(shape);
            b2Vec2 center = b2Mul(xf, c->m_p);
            b2Vec2 d = p - center;
            float dist = d.Length();
            float rr = r + c->m_radius;
            if (dist >= rr + slop) break;
            normal = dist > 1e-6f ? (1.0f / dist) * d : b2Vec2(0.0f, 1.0f);
            if (dist <= 1e-6f) {
                b2Vec2 dp = prev - center;
                if (dp.LengthSquared() > 1e-12f) normal = (1.0f / dp.Length()) * dp;
            }
            gap = dist - rr;
            surface = center + c->m_radius * normal;
            near = true;
            break;
        }
        case b2Shape::e_polygon: {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            b2Vec2 lp = b2MulT(xf, p);
            const int count = poly->m_count;
            const float skin = poly->m_radius;
            int face = 0;
            float sep = -b2_maxFloat;
            for (int k = 0; k < count; ++k) {
                float s = b2Dot(poly->m_normals[k], lp - poly->m_vertices[k]);
                if (s > sep) sep = s, face = k;
            }
            if (sep > r + skin + slop) break;
            b2Vec2 ln, lq; // local normal and closest surface point
            if (sep < 0.0f) {
                // Centre inside: leave by the face the drop came in through.
                b2Vec2 lprev = b2MulT(xf, prev);
                float best = -b2_maxFloat;
                int in = face;
                for (int k = 0; k < count; ++k) {
                    float s = b2Dot(poly->m_normals[k], lprev - poly->m_vertices[k]);
                    if (s > best) best = s, in = k;
                }
                if (best < 0.0f) in = face; // started inside too: the nearest face
                float s = b2Dot(poly->m_normals[in], lp - poly->m_vertices[in]);
                ln = poly->m_normals[in];
                lq = lp - s * ln;
                gap = s - r - skin;
            } else {
                b2Vec2 v1 = poly->m_vertices[face];
                b2Vec2 v2 = poly->m_vertices[face + 1 < count ? face + 1 : 0];
                float u1 = b2Dot(lp - v1, v2 - v1);
                float u2 = b2Dot(lp - v2, v1 - v2);
                if (u1 <= 0.0f || u2 <= 0.0f) {
                    lq = u1 <= 0.0f ? v1 : v2;
                    b2Vec2 d = lp - lq;
                    float dist = d.Length();
                    if (dist > r + skin + slop) break;
                    ln = dist > 1e-6f ? (1.0f / dist) * d : poly->m_normals[face];
                    gap = dist - r - skin;
                } else {
                    ln = poly->m_normals[face];
                    lq = lp - sep * ln;
                    gap = sep - r - skin;
                }
            }
            normal = b2Mul(xf.q, ln);
            surface = b2Mul(xf, lq) + skin * normal;
            near = true;
            break;
        }
        case b2Shape::e_edge: {
            const auto* e = static_cast<const b2EdgeShape*>(shape);
            b2Vec2 v1 = b2Mul(xf, e->m_vertex1), v2 = b2Mul(xf, e->m_vertex2);
            b2Vec2 ev = v2 - v1;
            float len2 = b2Dot(ev, ev);
            float t = len2 > 0.0f ? std::clamp(b2Dot(p - v1, ev) / len2, 0.0f, 1.0f) : 0.0f;
            b2Vec2 q = v1 + t * ev;
            b2Vec2 d = p - q;
            float dist = d.Length();
            float rr = r + e->m_radius;
            // Crossed the segment this substep: go back to the side it came from.
            float sNow = b2Cross(ev, p - v1), sPrev = b2Cross(ev, prev - v1);
            bool crossed = len2 > 0.0f && sNow * sPrev < 0.0f && t > 0.0f && t < 1.0f;
            if (!crossed && dist >= rr + slop) break;
            if (crossed || dist <= 1e-6f) {
                b2Vec2 side = b2Cross(1.0f, ev); // left normal
                side.Normalize();
                if (sPrev < 0.0f) side = -side;
                normal = side;
                gap = (crossed ? -dist : dist) - rr;
            } else {
                normal = (1.0f / dist) * d;
                gap = dist - rr;
            }
            surface = q + e->m_radius * normal;
            near = true;
            break;
        }
        default:
            break;
        }
        if (!near) continue;
        if (gap < 0.0f) p -= gap * normal;
        if (record && gap < slop && touches) touches->push_back({i, o, surface, -normal});
    }
}

void DropSolver::SolveObstacles(float t, bool record) {
    if (obstacles.empty()) return;
    posed_.resize(obstacles.size());
    for (std::size_t o = 0; o < obstacles.size(); ++o)
        posed_[o] = PoseAt(obstacles[o], t);
    ParallelFor(stripes_, [&](int s) {
        int r0 = s * stripeRows_, r1 = std::min(ny_, (s + 1) * stripeRows_);
        int first = cellStart_[static_cast<std::size_t>(r0 * nx_)];
        int last = cellStart_[static_cast<std::size_t>(r1 * nx_)];
        auto* touches = record ? &stripeTouches_[static_cast<std::size_t>(s)] : nullptr;
        for (int i = first; i < last; ++i)
            ProjectDrop(i, record, touches);
    });
}

void DropSolver::Step(float dt, b2Vec2 gravity) {
    dropTouches.clear();
    obstacleTouches.clear();
    crowded = false;
    const int n = static_cast<int>(x.size());
    if (n == 0 || !(dt > 0.0f)) return;
    if (!workers_.empty()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            active_.store(true, std::memory_order_release);
        }
        wake_.notify_all();
    }
    // Drag as Box2D applies it, before anything moves.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        if (damping[i] > 0.0f) v[i] *= 1.0f / (1.0f + dt * damping[i]);
    BuildGrid(dt, gravity);
    FindPairs(dt, gravity);
    for (auto& t : stripeTouches_)
        t.clear();
    // Overlap left from the last step (or from spawning) goes without turning into speed.
    // Walls judge which face a drop came in through from where it started the step.
    sprev_ = sx_;
    sstart_ = sx_;
    su_.resize(sx_.size());
    for (int k = 0; k < preSweeps; ++k) {
        SolvePairs(false);
        SolveObstacles(0.0f, false);
    }
    sstart_ = sx_;
    const int subs = std::max(1, substeps);
    const float h = dt / static_cast<float>(subs);
    const float vmax = maxTranslation / dt;
    for (int s = 0; s < subs; ++s) {
        for (std::size_t i = 0; i < sx_.size(); ++i) {
            sprev_[i] = sx_[i];
            sv_[i] += (h * sg_[i]) * gravity;
            su_[i] = sv_[i];
            sx_[i] += h * sv_[i];
        }
        const bool last = s == subs - 1;
        for (int k = 0; k < sweeps; ++k) {
            SolvePairs(false);
            SolveObstacles(h * static_cast<float>(s + 1), last && k == sweeps - 1);
        }
        const float inv = 1.0f / h;
        for (std::size_t i = 0; i < sx_.size(); ++i)
            sv_[i] = inv * (sx_[i] - sprev_[i]);
        SolvePairs(true);
        for (std::size_t i = 0; i < sx_.size(); ++i) {
            float sp2 = sv_[i].LengthSquared();
            if (sp2 > vmax * vmax) sv_[i] *= vmax / std::sqrt(sp2);
        }
    }
    if (!workers_.empty()) active_.store(false, std::memory_order_release);
    for (std::size_t s = 0; s < sx_.size(); ++s) {
        auto i = static_cast<std::size_t>(order_[s]);
        x[i] = sx_[s];
        v[i] = sv_[s];
    }
    const float slop = 0.05f * rmax_;
    auto touch = [&](const std::vector<Pair>& pairs) {
        for (const Pair& p : pairs) {
            auto i = static_cast<std::size_t>(p.i), j = static_cast<std::size_t>(p.j);
            b2Vec2 d = sx_[j] - sx_[i];
            float rr = sr_[i] + sr_[j] + slop;
            float d2 = b2Dot(d, d);
            if (d2 >= rr * rr) continue;
            float dist = std::sqrt(d2);
            b2Vec2 nrm = dist > 1e-6f ? (1.0f / dist) * d : b2Vec2(0.0f, 1.0f);
            dropTouches.push_back({order_[i], order_[j], sx_[i] + sr_[i] * nrm, nrm});
        }
    };
    for (int k = 0; k < stripes_; ++k)
        touch(stripePairs_[static_cast<std::size_t>(k)]);
    touch(fastPairs_);
    for (int k = 0; k < stripes_; ++k)
        for (DropTouch t : stripeTouches_[static_cast<std::size_t>(k)]) {
            t.a = order_[static_cast<std::size_t>(t.a)];
            obstacleTouches.push_back(t);
        }
}

} // namespace engine::physics2d
