#include "engine/physics/DropSolver.h"

#include "engine/physics/DropSolverSimd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif
#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <chrono>
#include <climits>

namespace engine::physics2d {

namespace {

// A cheap clock for the stripes' shares of the work (the processor's cycle counter where there is one).
inline uint64_t Ticks() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// How long a thread spins on a wait before it sleeps: about 40 microseconds (2000 pauses of some 20 ns),
// longer than the step's hand-overs take while every thread runs (shorter spins made a 1000-drop step
// half as slow again). Past it the thread sleeps until woken, so a thread that waits for a descheduled
// one (a machine with more threads than processors) costs no processor time.
constexpr int kSpins = 2000;

// Sleeping on a 32-bit word until it changes, and waking its sleepers. A sleeper counts itself in
// `sleepers` before it looks at the word a last time, and a writer looks at the count after it
// changed the word (both in one total order), so either the sleeper sees the change or the writer
// sees the sleeper: no wake-up is lost, and a writer with nobody asleep makes no system call.
template <class T> void SleepWhile(const std::atomic<T>& word, T seen) {
    static_assert(sizeof(T) == 4, "a futex word");
#if defined(__linux__)
    syscall(SYS_futex, reinterpret_cast<const uint32_t*>(&word), FUTEX_WAIT_PRIVATE,
            static_cast<uint32_t>(seen), nullptr, nullptr, 0);
#else
    (void)word, (void)seen;
    std::this_thread::yield();
#endif
}

template <class T> void WakeAll(const std::atomic<T>& word) {
#if defined(__linux__)
    syscall(SYS_futex, reinterpret_cast<const uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr,
            nullptr, 0);
#else
    (void)word;
#endif
}

// Waits until `value` is no longer `seen`: spins a little, then sleeps on it.
template <class T> T AwaitChange(const std::atomic<T>& value, T seen, std::atomic<int>& sleepers) {
    for (int k = 0; k < kSpins; ++k) {
        T now = value.load(std::memory_order_acquire);
        if (now != seen) return now;
        Relax();
    }
    for (;;) {
        sleepers.fetch_add(1, std::memory_order_seq_cst);
        if (value.load(std::memory_order_seq_cst) == seen) SleepWhile(value, seen);
        sleepers.fetch_sub(1, std::memory_order_seq_cst);
        T now = value.load(std::memory_order_acquire);
        if (now != seen) return now;
    }
}

// After a change to `value` (made in the total order): wakes whoever sleeps on it.
template <class T> void Notify(const std::atomic<T>& value, const std::atomic<int>& sleepers) {
    if (sleepers.load(std::memory_order_seq_cst) > 0) WakeAll(value);
}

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
        active_.store(false, std::memory_order_release); // awake ones go back to their wait and see quit_
        quit_ = true;
    }
    wake_.notify_all();
    Ring();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
    quit_ = false;
    const uint32_t seen = teamBatch_.load(std::memory_order_acquire);
    for (int i = 0; i < workers; ++i)
        workers_.emplace_back([this, i, seen] { WorkerLoop(i + 1, seen); });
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

void DropSolver::WorkerLoop(int index, uint32_t seen) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || active_.load(std::memory_order_acquire); });
            if (quit_) return;
        }
        wake_.notify_one();
        // Awake for the length of one step: its jobs follow each other within microseconds, and between
        // them the worker spins a little, then sleeps until the next job or the step's end.
        while (active_.load(std::memory_order_acquire)) {
            uint32_t batch = teamBatch_.load(std::memory_order_acquire);
            if (batch == seen) {
                const uint32_t bell = bell_.load(std::memory_order_acquire);
                bool job = false;
                for (int k = 0; k < kSpins && !job; ++k) {
                    Relax();
                    job = teamBatch_.load(std::memory_order_acquire) != seen ||
                          !active_.load(std::memory_order_acquire);
                }
                if (!job) AwaitChange(bell_, bell, sleepers_);
                continue;
            }
            seen = batch;
            if (batch & 1u) {
                // A shared job: joined only while it is open (its caller waits for those inside).
                shareInside_.fetch_add(1, std::memory_order_seq_cst);
                if (shareOpen_.load(std::memory_order_seq_cst) == batch &&
                    index < teamSize_.load(std::memory_order_relaxed))
                    TakeStripes(index, batch);
                shareInside_.fetch_sub(1, std::memory_order_seq_cst);
            } else if (index < teamSize_.load(std::memory_order_relaxed)) {
                teamFn_.load(std::memory_order_relaxed)(teamContext_.load(std::memory_order_relaxed), index);
                if (teamRemaining_.fetch_sub(1, std::memory_order_seq_cst) == 1)
                    Notify(teamRemaining_, sleepers_);
            }
        }
    }
}

template <class F> void DropSolver::Team(F&& fn) {
    const int size = teamThreads_;
    if (size <= 1) {
        fn(0);
        return;
    }
    using Fn = std::remove_reference_t<F>;
    teamRemaining_.store(size - 1, std::memory_order_relaxed);
    teamFn_.store([](void* c, int t) { (*static_cast<Fn*>(c))(t); }, std::memory_order_relaxed);
    teamContext_.store(const_cast<void*>(static_cast<const void*>(&fn)), std::memory_order_relaxed);
    teamSize_.store(size, std::memory_order_relaxed);
    const uint32_t batch = teamBatch_.load(std::memory_order_relaxed);
    teamBatch_.store(batch + ((batch & 1u) ? 1u : 2u), std::memory_order_release);
    Ring();
    fn(0);
    for (int left = teamRemaining_.load(std::memory_order_acquire); left > 0;)
        left = AwaitChange(teamRemaining_, left, sleepers_);
}

template <class F> void DropSolver::Share(F&& fn) {
    const int size = teamThreads_;
    if (size <= 1) {
        for (int s = 0; s < stripes_; ++s)
            fn(s);
        return;
    }
    using Fn = std::remove_reference_t<F>;
    shareFn_.store([](void* c, int s) { (*static_cast<Fn*>(c))(s); }, std::memory_order_relaxed);
    shareContext_.store(const_cast<void*>(static_cast<const void*>(&fn)), std::memory_order_relaxed);
    shareDone_.store(0, std::memory_order_relaxed);
    teamSize_.store(size, std::memory_order_relaxed);
    const uint32_t old = teamBatch_.load(std::memory_order_relaxed);
    const uint32_t batch = old + ((old & 1u) ? 2u : 1u);
    shareOpen_.store(batch, std::memory_order_seq_cst);
    teamBatch_.store(batch, std::memory_order_release);
    Ring();
    TakeStripes(0, batch);
    // The stripes others took are under way.
    for (int done = shareDone_.load(std::memory_order_acquire); done < stripes_;)
        done = AwaitChange(shareDone_, done, sleepers_);
    // Closed: a thread that looks now stays out; one already inside has nothing left to take.
    shareOpen_.store(0, std::memory_order_seq_cst);
    // (One the system took off its processor right there may keep the caller a while: it yields.)
    for (int k = 0; shareInside_.load(std::memory_order_seq_cst) > 0; ++k)
        if (k < kSpins)
            Relax();
        else
            std::this_thread::yield();
}

void DropSolver::TakeStripes(int t, uint32_t batch) {
    void (*fn)(void*, int) = shareFn_.load(std::memory_order_relaxed);
    void* context = shareContext_.load(std::memory_order_relaxed);
    auto take = [&](int s) {
        if (progress_[s].claim.exchange(batch, std::memory_order_acq_rel) == batch) return;
        fn(context, s);
        shareDone_.fetch_add(1, std::memory_order_seq_cst);
        Notify(shareDone_, sleepers_);
    };
    for (int s = 0; s < stripes_; ++s)
        if (owner_[static_cast<std::size_t>(s)] == t) take(s);
    for (int s = 0; s < stripes_; ++s)
        take(s);
}

// --- the grid and the pairs ---------------------------------------------------------------------------

float DropSolver::FitGrid(b2Vec2 lo, b2Vec2 hi, float cell, double cellLimit, int& nx, int& ny) {
    for (;;) {
        const double w = std::floor((hi.x - lo.x) / cell) + 1.0;
        const double h = std::floor((hi.y - lo.y) / cell) + 1.0;
        if (w * h <= cellLimit) {
            nx = static_cast<int>(w);
            ny = static_cast<int>(h);
            return cell;
        }
        cell *= 2.0f;
    }
}

void DropSolver::BuildGrid() {
    const int n = static_cast<int>(x.size());
    float rmax = 0.0f;
    b2Vec2 lo = x[0], hi = x[0];
    for (int i = 0; i < n; ++i) {
        rmax = std::max(rmax, radius[static_cast<std::size_t>(i)]);
        lo = b2Min(lo, x[static_cast<std::size_t>(i)]);
        hi = b2Max(hi, x[static_cast<std::size_t>(i)]);
    }
    rmax_ = std::max(rmax, 1e-4f);
    // (The lists' skin widens the cells by as much: a drop slow enough to pair within its own and the
    // neighbouring cells stays so with its pairs found the skin further out.)
    skin_ = listSkin > 0.0f ? listSkin * rmax_ : 0.0f;
    cell_ = 3.0f * rmax_ + skin_;
    // Far-flung drops must not make a huge grid: wider cells cost pairs to test, never missed pairs.
    cell_ = FitGrid(lo, hi, cell_, 4.0 * n + 4096.0, nx_, ny_);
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
    sx_.resize(N), sv_.resize(N), sprev_.resize(N), sstart_.resize(N), su_.resize(N);
    sr_.resize(N), sw_.resize(N), sg_.resize(N);
    slayer_.resize(N), smask_.resize(N), srow_.resize(N), scol_.resize(N);
    travel_.resize(N), slow_.resize(N), wallStart_.resize(N), wallCount_.resize(N);
    wallFrom_.resize(N), wallClear_.resize(N);
    stripes_ = std::min(kMaxStripes, ny_);
    stripeRows_ = (ny_ + stripes_ - 1) / stripes_;
    stripes_ = (ny_ + stripeRows_ - 1) / stripeRows_;
    stripe_.resize(static_cast<std::size_t>(stripes_));
    stripeFirst_.resize(static_cast<std::size_t>(stripes_) + 1);
    for (int s = 0; s <= stripes_; ++s)
        stripeFirst_[static_cast<std::size_t>(s)] =
            cellStart_[static_cast<std::size_t>(std::min(ny_, s * stripeRows_) * nx_)];
}

void DropSolver::PrepareStripe(int stripe, float dt, float g) {
    // The sorted copies of the stripe's drops, and how far each may travel in the step.
    const float slop = 0.1f * rmax_;
    const int end = stripeFirst_[static_cast<std::size_t>(stripe) + 1];
    for (int k = stripeFirst_[static_cast<std::size_t>(stripe)]; k < end; ++k) {
        auto s = static_cast<std::size_t>(k);
        auto i = static_cast<std::size_t>(order_[s]);
        sx_[s] = x[i];
        sprev_[s] = x[i];
        sstart_[s] = x[i];
        // Drag as Box2D applies it, before anything moves.
        b2Vec2 vi = v[i];
        if (damping[i] > 0.0f) vi *= 1.0f / (1.0f + dt * damping[i]);
        sv_[s] = vi;
        sr_[s] = radius[i];
        sw_[s] = invMass[i];
        sg_[s] = gravityScale[i];
        slayer_[s] = layer[i];
        smask_[s] = collideMask[i];
        srow_[s] = cellOf_[i] / nx_;
        scol_[s] = cellOf_[i] % nx_;
        float t = std::min((vi.Length() + g * std::fabs(sg_[s]) * dt) * dt, maxTranslation);
        travel_[s] = t;
        slow_[s] = 2.0f * rmax_ + 2.0f * t + slop + skin_ <= cell_ ? 1 : 0;
    }
}

void DropSolver::FindPairs(float dt, b2Vec2 gravity) {
    const float g = gravity.Length();
    // The lists of the last step still hold where no drop has moved more than half the skin since
    // they were made (and none is fast): the drops keep their slots and the lists are used again.
    bool reuse = ListsMayHold();
    if (!reuse) BuildGrid();
    AssignThreads();
    Share([&](int s) { PrepareStripe(s, dt, g); });
    if (reuse && !ListsHold()) {
        reuse = false;
        BuildGrid();
        AssignThreads();
        Share([&](int s) { PrepareStripe(s, dt, g); });
    }
    const bool density = kernelScale > 0.0f;
    if (density) PrepareKernel();
    listsKept_ = reuse;
    if (reuse) {
        ++listReuses_;
        if (WallsHold()) {
            for (StripeScratch& st : stripe_)
                st.touches.clear();
        } else {
            wallsBuilt_ = false; // found afresh every step until the lists are found again
            Share([&](int s) { FindStripeWalls(s); });
        }
        for (const StripeScratch& st : stripe_)
            crowded = crowded || st.crowded;
        return;
    }
    ++listBuilds_;
    // With the density, each stripe's neighbours are found along with its pairs.
    Share([&](int s) {
        if (density) FindStripeNeighbours(s);
        FindStripePairs(s);
        FindStripeWalls(s);
    });
    fastPairs_.clear();
    for (const StripeScratch& st : stripe_) {
        fastPairs_.insert(fastPairs_.end(), st.fast.begin(), st.fast.end());
        crowded = crowded || st.crowded;
    }
    KeepLists();
    KeepWalls();
}

bool DropSolver::WallsHold() const {
    if (!wallsBuilt_ || builtMaxTranslation_ != maxTranslation || builtWalls_.size() != obstacles.size())
        return false;
    for (std::size_t o = 0; o < obstacles.size(); ++o) {
        const DropObstacle& ob = obstacles[o];
        const BuiltWall& w = builtWalls_[o];
        if (w.shape != ob.shape || std::memcmp(&w.box, &ob.box, sizeof(b2AABB)) != 0 || w.layer != ob.layer ||
            w.turns != (ob.angularVelocity != 0.0f))
            return false;
    }
    return true;
}

void DropSolver::KeepWalls() {
    wallsBuilt_ = builtValid_;
    builtMaxTranslation_ = maxTranslation;
    builtWalls_.clear();
    for (const DropObstacle& ob : obstacles)
        builtWalls_.push_back({ob.shape, ob.box, ob.layer, ob.angularVelocity != 0.0f});
}

bool DropSolver::ListsMayHold() const {
    const std::size_t n = x.size();
    // (Lists found with a fast drop, or with no skin, were never kept: see KeepLists.)
    if (!builtValid_ || builtX_.size() != n || builtKernelScale_ != kernelScale || builtSkin_ != listSkin)
        return false;
    // The same drops: a pair's shares of a correction, its reach and whether it exists follow these.
    return radius == builtRadius_ && invMass == builtInvMass_ && layer == builtLayer_ &&
           collideMask == builtMask_;
}

bool DropSolver::ListsHold() const {
    const float half = 0.5f * skin_;
    const std::size_t n = sx_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const float moved = (sx_[k] - builtX_[k]).Length();
        // A pair counts if its drops may meet within the step: each may have used up half the skin.
        if (!slow_[k] || moved > half || moved + travel_[k] > half + builtTravel_[k]) return false;
    }
    return true;
}

void DropSolver::KeepLists() {
    builtValid_ = fastPairs_.empty() && listSkin > 0.0f;
    if (!builtValid_) return;
    builtX_ = sx_;
    builtTravel_ = travel_;
    builtRadius_ = radius;
    builtInvMass_ = invMass;
    builtLayer_ = layer;
    builtMask_ = collideMask;
    builtKernelScale_ = kernelScale;
    builtSkin_ = listSkin;
}

void DropSolver::FindStripePairs(int s) {
    StripeScratch& st = stripe_[static_cast<std::size_t>(s)];
    auto& own = st.own;
    auto& fast = st.fast;
    own.clear();
    fast.clear();
    st.crowded = false;
    const int first = stripeFirst_[static_cast<std::size_t>(s)];
    const int last = stripeFirst_[static_cast<std::size_t>(s) + 1];
    if (first == last) { // an empty band between drops
        own.clear();
        st.ranked.clear();
        st.rankStart.assign(1, 0);
        return;
    }
    const float slop = 0.1f * rmax_;
    const int* cellStart = cellStart_.data();
    const b2Vec2* sx = sx_.data();
    const float* sr = sr_.data();
    const float* sw = sw_.data();
    const float* travel = travel_.data();
    const int* slayer = slayer_.data();
    const uint8_t* slow = slow_.data();
    const float skin = skin_;

    // A slow drop's pairs lie within a cell of it (see PrepareStripe). Where the density's neighbours
    // reach further, they already hold them, in slot order: the pairs are taken from there instead of
    // from the grid's cells. (The grid's half block around a drop is exactly its cells' drops of a
    // higher slot.)
    const bool fromKernel = kernelScale > 0.0f && 1.01f * cell_ < kernelReach_;
    for (int i = first; i < last; ++i) {
        auto si = static_cast<std::size_t>(i);
        const b2Vec2 p = sx[si];
        const float ri = sr[si], ti = travel[si];
        const int maskI = smask_[si];
        const float wi = sw[si];
        const int row = srow_[si], col = scol_[si];
        int partners = 0;
        auto consider = [&](int j, std::vector<Pair>& out) {
            auto sj = static_cast<std::size_t>(j);
            if ((maskI & (1 << (slayer[sj] & 31))) == 0) return;
            float reach = ri + sr[sj] + ti + travel[sj] + slop + skin;
            if (b2DistanceSquared(p, sx[sj]) >= reach * reach) return;
            if (partners >= maxPartners) {
                st.crowded = true;
                return;
            }
            ++partners;
            float w = wi + sw[sj];
            if (!(w > 0.0f)) return;
            out.push_back({i, j, ri + sr[sj], wi / w, sw[sj] / w});
        };
        if (slow[si] && fromKernel) {
            // The same drops, in the same order, from the density's neighbours: those of a higher slot.
            const int* nb = st.kernelNeighbours.data() + kernelStart_[si];
            const int* nbEnd = nb + kernelCount_[si];
            for (const int* k = nb; k != nbEnd; ++k)
                if (*k > i && slow[*k]) consider(*k, own);
        } else if (slow[si]) {
            // Half of the 3x3 block: the rest of this cell, the next one on the row, the row above.
            auto scan = [&](int a, int b) {
                for (int j = a; j < b; ++j)
                    if (slow[j]) consider(j, own);
            };
            const int c = row * nx_ + col;
            scan(i + 1, cellStart[c + 1]);
            if (col + 1 < nx_) scan(cellStart[c + 1], cellStart[c + 2]);
            if (row + 1 < ny_) {
                const int up = (row + 1) * nx_; // its three cells lie side by side
                scan(cellStart[up + std::max(col - 1, 0)], cellStart[up + std::min(col + 1, nx_ - 1) + 1]);
            }
        } else {
            // A fast drop owns its pairs with slower drops, and with equally fast ones of a higher slot.
            int k = static_cast<int>(std::ceil((ri + rmax_ + 2.0f * ti + slop + skin) / cell_));
            k = std::min(k, std::max(nx_, ny_));
            for (int cy = std::max(0, row - k); cy <= std::min(ny_ - 1, row + k); ++cy) {
                int c0 = cy * nx_ + std::max(0, col - k);
                int c1 = cy * nx_ + std::min(nx_ - 1, col + k);
                int a = cellStart[c0];
                int b = cellStart[c1 + 1];
                for (int j = a; j < b; ++j) {
                    if (j == i) continue;
                    float tj = travel[j];
                    if (!slow[j] && !(ti > tj || (ti == tj && i < j))) continue;
                    consider(j, fast);
                }
            }
        }
    }
    // Rank the pairs (they reach from this stripe's drops into the next stripe's) and sort them by rank:
    // the grid's rows one after another from the bottom, so that one sweep carries a correction up a
    // pile, and each row's pairs in groups that share no drop (the first group neither drop is in
    // yet), so that a group's pairs are solved side by side. A drop's mask holds the groups of its row
    // that have it; past 32, a pair is a group of its own.
    const int span = stripeFirst_[static_cast<std::size_t>(std::min(s + 2, stripes_))] - first;
    st.dropGroups.assign(static_cast<std::size_t>(span), 0);
    st.dropRow.assign(static_cast<std::size_t>(span), -1);
    st.pairRank.resize(own.size());
    st.rankStart.assign(1, 0);
    int top = 0;  // ranks so far
    int base = 0; // ranks of the rows before this one
    int row = -1;
    for (std::size_t k = 0; k < own.size(); ++k) {
        const int pairRow = srow_[static_cast<std::size_t>(own[k].i)];
        if (pairRow != row) {
            row = pairRow;
            base = top;
        }
        const auto a = static_cast<std::size_t>(own[k].i - first);
        const auto b = static_cast<std::size_t>(own[k].j - first);
        for (std::size_t d : {a, b})
            if (st.dropRow[d] != row) {
                st.dropRow[d] = row;
                st.dropGroups[d] = 0;
            }
        const auto taken = static_cast<uint32_t>(st.dropGroups[a] | st.dropGroups[b]);
        int group = top - base; // a group of its own
        if (taken != ~0u) {
            group = __builtin_ctz(~taken);
            st.dropGroups[a] |= static_cast<int>(1u << group);
            st.dropGroups[b] |= static_cast<int>(1u << group);
        }
        const int r = base + group + 1;
        if (r > top) {
            top = r;
            st.rankStart.push_back(0);
        }
        ++st.rankStart[static_cast<std::size_t>(r)];
        st.pairRank[k] = r;
    }
    for (int r = 1, sum = 0; r <= top; ++r) {
        const int c = st.rankStart[static_cast<std::size_t>(r)];
        st.rankStart[static_cast<std::size_t>(r)] = sum;
        sum += c;
    }
    st.ranked.resize(own.size());
    for (std::size_t k = 0; k < own.size(); ++k)
        st.ranked[static_cast<std::size_t>(st.rankStart[static_cast<std::size_t>(st.pairRank[k])]++)] =
            own[k];
}

void DropSolver::FindStripeWalls(int s) {
    StripeScratch& st = stripe_[static_cast<std::size_t>(s)];
    st.walls.clear();
    st.touches.clear();
    const int first = stripeFirst_[static_cast<std::size_t>(s)];
    const int last = stripeFirst_[static_cast<std::size_t>(s) + 1];
    st.nearWalls.clear();
    if (first == last) return;
    const b2Vec2* sx = sx_.data();
    const float slop = 0.1f * rmax_;
    // The walls any drop of the stripe may reach over the whole step; each drop then takes its own.
    // (The overlap-only sweeps and then the substeps may each move a drop up to maxTranslation. The
    // candidates are kept with the lists, for as long as no drop moved more than half the skin.)
    const float wallReach = rmax_ + 2.0f * maxTranslation + slop + 0.5f * skin_;
    b2AABB stripeBox{sx[first], sx[first]};
    for (int i = first; i < last; ++i) {
        stripeBox.lowerBound = b2Min(stripeBox.lowerBound, sx[i]);
        stripeBox.upperBound = b2Max(stripeBox.upperBound, sx[i]);
    }
    stripeBox.lowerBound -= b2Vec2(wallReach, wallReach);
    stripeBox.upperBound += b2Vec2(wallReach, wallReach);
    for (std::size_t o = 0; o < obstacles.size(); ++o)
        if (b2TestOverlap(stripeBox, obstacles[o].box)) st.nearWalls.push_back(static_cast<int>(o));
    for (int i = first; i < last; ++i) {
        const auto si = static_cast<std::size_t>(i);
        const b2Vec2 p = sx[si];
        const int maskI = smask_[si];
        const int start = static_cast<int>(st.walls.size());
        wallStart_[si] = start;
        const float e = sr_[si] + 2.0f * maxTranslation + slop + 0.5f * skin_;
        const b2AABB box{{p.x - e, p.y - e}, {p.x + e, p.y + e}};
        // The nearest of them (the largest of the gaps along x and along y to its box).
        float gap = b2_maxFloat;
        for (int o : st.nearWalls) {
            const DropObstacle& ob = obstacles[static_cast<std::size_t>(o)];
            if ((maskI & (1 << (ob.layer & 31))) == 0) continue;
            if (!b2TestOverlap(box, ob.box)) continue;
            st.walls.push_back(o);
            if (ob.angularVelocity != 0.0f) gap = -b2_maxFloat; // may bulge past its box
            gap = std::min(gap, std::max({ob.box.lowerBound.x - p.x, p.x - ob.box.upperBound.x,
                                          ob.box.lowerBound.y - p.y, p.y - ob.box.upperBound.y}));
        }
        wallCount_[si] = static_cast<int>(st.walls.size()) - start;
        // A pass tests a wall against the drop's box from its point at the substep's start to where it
        // is now, widened by its reach (see ProjectDrop). While both points stay this close to here,
        // every wall lies outside that box, rounding and all, and the pass leaves the drop alone.
        const float reach = sr_[si] + b2_polygonRadius + 0.05f * rmax_;
        const float rounding = 0.01f * rmax_ + 1e-5f * (std::fabs(p.x) + std::fabs(p.y));
        wallFrom_[si] = p;
        wallClear_[si] = std::max(-1.0f, gap - reach - rounding);
    }
}

// --- the passes ---------------------------------------------------------------------------------------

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

// The square of a speed apart under which no pair's separation can pass the cap (its part along any
// normal is no larger, with room for the normal's rounding): such pairs need no look at all. (-1 for a cap
// of 0 or less: every pair is looked at.)
inline float SlowSeparation(float cap) {
    return cap > 0.0f ? 0.98f * cap * cap : -1.0f;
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

void DropSolver::SolvePairList(const std::vector<Pair>& pairs, PassPairs mode) {
    b2Vec2* sx = sx_.data();
    if (mode == PassPairs::Cap) {
        const float cap = maxSeparationSpeed;
        const float slop = 0.05f * rmax_;
        b2Vec2* sv = sv_.data();
        const b2Vec2* su = su_.data();
        for (const Pair& p : pairs) {
            auto i = static_cast<std::size_t>(p.i), j = static_cast<std::size_t>(p.j);
            CapSeparation(sx[i], sx[j], sv[i], sv[j], su[i], su[j], p.rr + slop, p.ai, p.aj, cap);
        }
    } else {
        const float k = stiffness, core = hardCore;
        for (const Pair& p : pairs) {
            auto i = static_cast<std::size_t>(p.i), j = static_cast<std::size_t>(p.j);
            SolveContact(sx[i], sx[j], core * p.rr, p.ai, p.aj, k);
        }
    }
}

#if defined(__SSE2__)
namespace {

inline __m128 Select(__m128 mask, __m128 a, __m128 b) {
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// Four points back to `at` (Gather4's other way).
inline void Scatter4(b2Vec2* at, int a, int b, int c, int d, __m128 xs, __m128 ys) {
    const __m128 lo = _mm_unpacklo_ps(xs, ys), hi = _mm_unpackhi_ps(xs, ys);
    _mm_storel_pi(reinterpret_cast<__m64*>(&at[a]), lo);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&at[b]), lo);
    _mm_storel_pi(reinterpret_cast<__m64*>(&at[c]), hi);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&at[d]), hi);
}

// Both ends of four pairs, and the second less the first with its square length.
template <class P>
inline void PairEnds4(const b2Vec2* at, const P* q, __m128& xi, __m128& yi, __m128& xj, __m128& yj,
                      __m128& dx, __m128& dy, __m128& d2) {
    Gather4(at, q[0].i, q[1].i, q[2].i, q[3].i, xi, yi);
    Gather4(at, q[0].j, q[1].j, q[2].j, q[3].j, xj, yj);
    dx = _mm_sub_ps(xj, xi);
    dy = _mm_sub_ps(yj, yi);
    d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
}

// Four pairs' drops moved apart along their normals where `mask` is set: each i by ti against the normal,
// each j by tj along it, then written back to `at`.
template <class P>
inline void Part4(b2Vec2* at, const P* q, __m128 mask, __m128 t, __m128 nx, __m128 ny, __m128 xi, __m128 yi,
                  __m128 xj, __m128 yj) {
    const __m128 ti = _mm_mul_ps(t, _mm_setr_ps(q[0].ai, q[1].ai, q[2].ai, q[3].ai));
    const __m128 tj = _mm_mul_ps(t, _mm_setr_ps(q[0].aj, q[1].aj, q[2].aj, q[3].aj));
    Scatter4(at, q[0].i, q[1].i, q[2].i, q[3].i, Select(mask, _mm_sub_ps(xi, _mm_mul_ps(ti, nx)), xi),
             Select(mask, _mm_sub_ps(yi, _mm_mul_ps(ti, ny)), yi));
    Scatter4(at, q[0].j, q[1].j, q[2].j, q[3].j, Select(mask, _mm_add_ps(xj, _mm_mul_ps(tj, nx)), xj),
             Select(mask, _mm_add_ps(yj, _mm_mul_ps(tj, ny)), yj));
}

} // namespace
#endif

void DropSolver::SolveRanked(const int* list, int count, PassPairs mode) {
    // The stripes of one pass share no drop: their ranks are taken in turn, so several stripes' chains
    // of corrections are under way at once.
    b2Vec2* sx = sx_.data();
    b2Vec2* sv = sv_.data();
    const b2Vec2* su = su_.data();
    const float k = stiffness;
    const float core = hardCore;
    const float cap = maxSeparationSpeed;
    const float slowSq = SlowSeparation(cap);
    const float slop = 0.05f * rmax_;
    std::size_t top = 0;
    for (int n = 0; n < count; ++n)
        top = std::max(top, stripe_[static_cast<std::size_t>(list[n])].rankStart.size());
#if defined(__SSE2__)
    const __m128 kk = _mm_set1_ps(k);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 tiny = _mm_set1_ps(1e-6f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 coreV = _mm_set1_ps(core);
    const __m128 slopV = _mm_set1_ps(slop), capV = _mm_set1_ps(cap), tinySq = _mm_set1_ps(1e-12f);
    const __m128 slowSqV = _mm_set1_ps(slowSq);
#endif
    for (std::size_t r = 1; r < top; ++r) {
        for (int n = 0; n < count; ++n) {
            const StripeScratch& st = stripe_[static_cast<std::size_t>(list[n])];
            if (r >= st.rankStart.size()) continue;
            const Pair* pairs = st.ranked.data();
            int p = st.rankStart[r - 1];
            const int end = st.rankStart[r];
            if (mode == PassPairs::Cap) {
#if defined(__SSE2__)
                // Four pairs at once, as CapSeparation does it, to the bit.
                for (; p + 4 <= end; p += 4) {
                    const Pair* q = pairs + p;
                    __m128 vxi, vyi, vxj, vyj, uxi, uyi, uxj, uyj;
                    Gather4(sv, q[0].i, q[1].i, q[2].i, q[3].i, vxi, vyi);
                    Gather4(sv, q[0].j, q[1].j, q[2].j, q[3].j, vxj, vyj);
                    const __m128 dvx = _mm_sub_ps(vxj, vxi), dvy = _mm_sub_ps(vyj, vyi);
                    const __m128 dv2 = _mm_add_ps(_mm_mul_ps(dvx, dvx), _mm_mul_ps(dvy, dvy));
                    if (_mm_movemask_ps(_mm_cmple_ps(dv2, slowSqV)) == 0xF) continue;
                    __m128 xi, yi, xj, yj, dx, dy, d2;
                    PairEnds4(sx, q, xi, yi, xj, yj, dx, dy, d2);
                    const __m128 rr = _mm_add_ps(_mm_setr_ps(q[0].rr, q[1].rr, q[2].rr, q[3].rr), slopV);
                    __m128 live =
                        _mm_and_ps(_mm_cmpnge_ps(d2, _mm_mul_ps(rr, rr)), _mm_cmpnlt_ps(d2, tinySq));
                    if (_mm_movemask_ps(live) == 0) continue;
                    const __m128 inv = _mm_div_ps(one, _mm_sqrt_ps(d2));
                    const __m128 nx = _mm_mul_ps(inv, dx), ny = _mm_mul_ps(inv, dy);
                    Gather4(su, q[0].i, q[1].i, q[2].i, q[3].i, uxi, uyi);
                    Gather4(su, q[0].j, q[1].j, q[2].j, q[3].j, uxj, uyj);
                    const __m128 vn = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(vxj, vxi), nx),
                                                 _mm_mul_ps(_mm_sub_ps(vyj, vyi), ny));
                    const __m128 un = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(uxj, uxi), nx),
                                                 _mm_mul_ps(_mm_sub_ps(uyj, uyi), ny));
                    // std::max(cap, un): un where cap < un, else cap.
                    const __m128 limit = Select(_mm_cmplt_ps(capV, un), un, capV);
                    live = _mm_and_ps(live, _mm_cmpnle_ps(vn, limit));
                    if (_mm_movemask_ps(live) == 0) continue;
                    // The speeds come together: i moves along the normal, j against it (the negated
                    // excess gives exactly the same sums).
                    const __m128 ex = _mm_sub_ps(vn, limit);
                    Part4(sv, q, live, _mm_sub_ps(zero, ex), nx, ny, vxi, vyi, vxj, vyj);
                }
#endif
                for (; p < end; ++p) {
                    const Pair& q = pairs[p];
                    if (b2DistanceSquared(sv[q.i], sv[q.j]) <= slowSq) continue;
                    CapSeparation(sx[q.i], sx[q.j], sv[q.i], sv[q.j], su[q.i], su[q.j], q.rr + slop, q.ai,
                                  q.aj, cap);
                }
                continue;
            }
#if defined(__SSE2__)
            // Four pairs of the rank (no drop twice) at once, with the very operations SolveContact
            // makes: the result is the same to the bit.
            for (; p + 4 <= end; p += 4) {
                const Pair* q = pairs + p;
                __m128 xi, yi, xj, yj, dx, dy, d2;
                PairEnds4(sx, q, xi, yi, xj, yj, dx, dy, d2);
                const __m128 rr = _mm_mul_ps(coreV, _mm_setr_ps(q[0].rr, q[1].rr, q[2].rr, q[3].rr));
                const __m128 over = _mm_cmpnge_ps(d2, _mm_mul_ps(rr, rr));
                if (_mm_movemask_ps(over) == 0) continue;
                const __m128 dist = _mm_sqrt_ps(d2);
                const __m128 inv = _mm_div_ps(one, dist);
                const __m128 apart = _mm_cmpgt_ps(dist, tiny);
                const __m128 nx = Select(apart, _mm_mul_ps(inv, dx), zero);
                const __m128 ny = Select(apart, _mm_mul_ps(inv, dy), one);
                Part4(sx, q, over, _mm_mul_ps(_mm_sub_ps(rr, dist), kk), nx, ny, xi, yi, xj, yj);
            }
#endif
            for (; p < end; ++p) {
                const Pair& q = pairs[p];
                SolveContact(sx[q.i], sx[q.j], core * q.rr, q.ai, q.aj, k);
            }
        }
    }
}

void DropSolver::ProjectDrop(int i, const int* walls, const b2Transform* poses,
                             std::vector<DropTouch>* touches) {
    auto si = static_cast<std::size_t>(i);
    b2Vec2& p = sx_[si];
    const b2Vec2 prev = sprev_[si];
    const int count = wallCount_[si];
    walls += wallStart_[si];
    const float r = sr_[si];
    const float slop = 0.05f * rmax_;
    // Where the drop is now and was at the substep's start, as far out as any wall could reach it: a wall
    // whose box over the step lies outside this touches it nowhere (the test below would say so too). A
    // wall that only moves stays within its box over the step at every substep; one that turns may bulge
    // past it, and is always tested.
    const float reach = r + b2_polygonRadius + slop;
    b2Vec2 lo = b2Min(p, prev) - b2Vec2(reach, reach), hi = b2Max(p, prev) + b2Vec2(reach, reach);
    // Only a drop within the body of the liquid (as dense around it as the liquid at rest, from half
    // that on) feels the wall's drag: a film or a trickle runs off freely.
    float drag = 0.0f;
    if (wallDrag > 0.0f && kernelScale > 0.0f)
        drag = wallDrag * std::clamp(2.0f * density_[si] / restDensity_ - 1.0f, 0.0f, 1.0f);
    for (int w = 0; w < count; ++w) {
        const int o = walls[w];
        const DropObstacle& ob = obstacles[static_cast<std::size_t>(o)];
        if (ob.angularVelocity == 0.0f && (ob.box.lowerBound.x > hi.x || ob.box.lowerBound.y > hi.y ||
                                           lo.x > ob.box.upperBound.x || lo.y > ob.box.upperBound.y))
            continue;
        const b2Transform& xf = poses[o];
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
            const int vertices = poly->m_count;
            const float skin = poly->m_radius;
            int face = 0;
            float sep = -b2_maxFloat;
            for (int k = 0; k < vertices; ++k) {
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
                for (int k = 0; k < vertices; ++k) {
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
                b2Vec2 v2 = poly->m_vertices[face + 1 < vertices ? face + 1 : 0];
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
        if (gap < 0.0f) {
            p -= gap * normal;
            if (drag > 0.0f) {
                // Sliding along the wall (as the wall itself moves there), less the liquid's drag.
                const b2Vec2 wallVelocity = ob.velocity + b2Cross(ob.angularVelocity, p - ob.center);
                b2Vec2 slide = (p - prev) - h_ * wallVelocity;
                slide -= b2Dot(slide, normal) * normal;
                p -= drag * slide;
            }
            // Pushed out of one wall, it may come near another.
            lo = b2Min(lo, p - b2Vec2(reach, reach));
            hi = b2Max(hi, p + b2Vec2(reach, reach));
        }
        if (touches && gap < slop) touches->push_back({i, o, surface, -normal});
    }
}

void DropSolver::AssignThreads() {
    // Each thread takes a run of stripe pairs holding about as many drops as the others, and does all
    // of the step's work there (an odd task belongs to the upper of its two stripes).
    const int units = (stripes_ + 1) / 2;
    int threads = std::clamp(static_cast<int>(workers_.size()) + 1, 1, units);
    // The busiest thread sets the pace: no more threads than it takes to give none more units than now.
    const int most = (units + threads - 1) / threads;
    threads = (units + most - 1) / most;
    teamThreads_ = threads;
    owner_.assign(static_cast<std::size_t>(stripes_), 0);
    std::vector<int>& owner = owner_;
    if (threads > 1) {
        const int total = stripeFirst_[static_cast<std::size_t>(stripes_)];
        int t = 0;
        for (int u = 0; u < units; ++u) {
            // The next thread starts once this one has its share, or when every unit left is needed
            // to give each thread still to come one.
            if (u > 0 && t + 1 < threads) {
                const long long begin = stripeFirst_[static_cast<std::size_t>(2 * u)];
                if (begin * threads >= static_cast<long long>(total) * (t + 1) ||
                    units - u <= threads - 1 - t)
                    ++t;
            }
            for (int s = 2 * u; s < std::min(stripes_, 2 * u + 2); ++s)
                owner[static_cast<std::size_t>(s)] = t;
        }
    }
}

void DropSolver::BalanceThreads() {
    const int threads = teamThreads_;
    if (threads <= 1) return;
    // Each stripe's work, about as the passes spend it: per drop, per density neighbour, pair and
    // candidate wall.
    const auto S = static_cast<std::size_t>(stripes_);
    stripeWork_.assign(S + 1, 0);
    // The time the last steps' passes took on each stripe, where there is such a figure for as many
    // stripes (measured while more than one thread works); else an estimate from what each holds.
    const bool measured = measuredWork_.size() == S;
    for (std::size_t s = 0; s < S; ++s) {
        const StripeScratch& st = stripe_[s];
        const long long drops = stripeFirst_[s + 1] - stripeFirst_[s];
        const long long neighbours = kernelScale > 0.0f ? st.kernelUsed : 0;
        stripeWork_[s + 1] =
            stripeWork_[s] + (measured ? measuredWork_[s]
                                       : 2 * drops + neighbours + 2 * static_cast<long long>(st.own.size()) +
                                             5 * static_cast<long long>(st.walls.size()));
    }
    // The runs that make the busiest thread's work least: best[t][s] over the first s stripes on t + 1
    // threads, and where its last run starts.
    const auto T = static_cast<std::size_t>(threads);
    balance_.assign(T * (S + 1), 0);
    balanceCut_.assign(T * (S + 1), 0);
    auto best = [&](std::size_t t, std::size_t s) -> long long& { return balance_[t * (S + 1) + s]; };
    auto cut = [&](std::size_t t, std::size_t s) -> int& { return balanceCut_[t * (S + 1) + s]; };
    for (std::size_t s = 1; s <= S; ++s)
        best(0, s) = stripeWork_[s];
    for (std::size_t t = 1; t < T; ++t)
        for (std::size_t s = t + 1; s <= S; ++s) {
            long long most = -1;
            for (std::size_t k = t; k < s; ++k) {
                const long long m = std::max(best(t - 1, k), stripeWork_[s] - stripeWork_[k]);
                if (most < 0 || m < most) {
                    most = m;
                    cut(t, s) = static_cast<int>(k);
                }
            }
            best(t, s) = most;
        }
    std::size_t end = S;
    for (std::size_t t = T; t-- > 0;) {
        const std::size_t begin = t > 0 ? static_cast<std::size_t>(cut(t, end)) : 0;
        for (std::size_t s = begin; s < end; ++s)
            owner_[s] = static_cast<int>(t);
        end = begin;
    }
}

void DropSolver::BuildProgram(float dt, b2Vec2 gravity) {
    const int subs = std::max(1, substeps);
    h_ = dt / static_cast<float>(subs);
    invH_ = 1.0f / h_;
    vmax_ = maxTranslation / dt;
    gravity_ = gravity;
    // Obstacle poses: at the start of the step (the first sweeps), then at the end of each substep.
    const std::size_t walls = obstacles.size();
    posed_.resize(walls * static_cast<std::size_t>(subs + 1));
    for (std::size_t o = 0; o < walls; ++o)
        posed_[o] = PoseAt(obstacles[o], 0.0f);
    for (int s = 0; s < subs; ++s)
        for (std::size_t o = 0; o < walls; ++o)
            posed_[static_cast<std::size_t>(s + 1) * walls + o] =
                PoseAt(obstacles[o], h_ * static_cast<float>(s + 1));

    // The passes, in the order the corrections are made: within a sweep every even stripe's pairs,
    // then every odd one's, then the fast pairs, then the walls (the last word of each sweep).
    program_.clear();
    const bool fast = !fastPairs_.empty();
    const bool hasWalls = walls > 0;
    bool predict = false; // the next even pass starts a substep first
    bool restart = false; // and, in the first substep, the travel limit counts from there
    auto sweep = [&](int pose, bool record) {
        Pass even;
        even.kind = PassKind::Even;
        even.pairs = PassPairs::Solve;
        even.predict = predict;
        even.restart = restart;
        predict = restart = false;
        program_.push_back(even);
        Pass odd;
        odd.kind = PassKind::Odd;
        odd.pairs = PassPairs::Solve;
        Pass wallPass;
        wallPass.obstacles = hasWalls;
        wallPass.record = record;
        wallPass.pose = pose;
        if (!fast) {
            odd.obstacles = wallPass.obstacles;
            odd.record = record;
            odd.pose = pose;
            program_.push_back(odd);
            return;
        }
        program_.push_back(odd);
        Pass all;
        all.kind = PassKind::All;
        all.pairs = PassPairs::Solve;
        program_.push_back(all);
        if (hasWalls) {
            wallPass.kind = PassKind::Each;
            program_.push_back(wallPass);
        }
    };
    for (int k = 0; k < preSweeps; ++k)
        sweep(0, false);
    const bool density = kernelScale > 0.0f;
    auto kernelPass = [&](uint8_t phase, int buffer = 0) {
        Pass k;
        k.kind = PassKind::Each;
        k.kernel = phase;
        k.buffer = static_cast<uint8_t>(buffer);
        program_.push_back(k);
    };
    for (int s = 0; s < subs; ++s) {
        predict = true;
        restart = s == 0;
        const bool last = s == subs - 1;
        if (density) {
            // Move the drops, then keep the density before the hard contacts have their say. After a
            // substep that ended on the viscosity, its last pass moves them (a drop's own new speed is
            // all the move needs).
            if (s > 0 && !program_.empty() && program_.back().kernel == kApplyViscosity) {
                program_.back().predict = true;
            } else {
                Pass start;
                start.kind = PassKind::Each;
                start.predict = true;
                start.restart = restart;
                program_.push_back(start);
            }
            predict = restart = false;
            // Each iteration reads one copy of the positions and writes the corrected ones to the
            // other; after an odd count the result is copied back.
            for (int k = 0; k < densityIterations; ++k) {
                kernelPass(kDensity, k % 2);
                kernelPass(kCorrection, k % 2);
            }
            if (densityIterations % 2) kernelPass(kCopyBack, 1);
        }
        for (int k = 0; k < sweeps; ++k)
            sweep(s + 1, last && k == sweeps - 1);
        Pass even;
        even.kind = PassKind::Even;
        even.pairs = PassPairs::Cap;
        even.predict = predict; // no sweeps at all
        even.restart = restart;
        predict = restart = false;
        even.derive = true;
        program_.push_back(even);
        Pass odd;
        odd.kind = PassKind::Odd;
        odd.pairs = PassPairs::Cap;
        odd.clamp = !fast;
        program_.push_back(odd);
        if (fast) {
            Pass all;
            all.kind = PassKind::All;
            all.pairs = PassPairs::Cap;
            program_.push_back(all);
            Pass each;
            each.kind = PassKind::Each;
            each.clamp = true;
            program_.push_back(each);
        }
        if (density && viscosity > 0.0f) {
            kernelPass(kViscosity);
            kernelPass(kApplyViscosity);
        }
    }

    // The drops at rest: once the last pass is done with a stripe, nothing else moves its drops (and
    // every one is at rest before the touches are read, a stripe's pairs reaching into the next).
    if (restStep_ > 0.0f) program_.back().rest = true;

    const std::vector<int>& owner = owner_;
    threadTasks_.resize(static_cast<std::size_t>(teamThreads_));
    for (auto& list : threadTasks_)
        list.clear();
    for (int p = 0; p < static_cast<int>(program_.size()); ++p) {
        const Pass& ps = program_[static_cast<std::size_t>(p)];
        auto add = [&](int lo, int hi, int pairStripe, int who) {
            threadTasks_[static_cast<std::size_t>(who)].push_back({p, lo, hi, pairStripe});
        };
        switch (ps.kind) {
        case PassKind::Even:
            for (int m = 0; 2 * m < stripes_; ++m)
                add(2 * m, std::min(stripes_ - 1, 2 * m + 1), 2 * m, owner[static_cast<std::size_t>(2 * m)]);
            break;
        case PassKind::Odd:
            for (int m = 0; 2 * m - 1 < stripes_; ++m) {
                int lo = std::max(0, 2 * m - 1), hi = std::min(stripes_ - 1, 2 * m);
                add(lo, hi, 2 * m - 1, owner[static_cast<std::size_t>(hi)]);
            }
            break;
        case PassKind::Each:
            for (int s = 0; s < stripes_; ++s)
                add(s, s, -1, owner[static_cast<std::size_t>(s)]);
            break;
        case PassKind::All:
            add(0, stripes_ - 1, stripes_, 0);
            break;
        }
    }
}

void DropSolver::RunTasks(const Task* tasks, int count) {
    // The neighbouring threads wait for this one's first and last tasks (and this one for theirs): those
    // go first, each on its own and handed on as soon as it is done, then the ones between together.
    // The tasks of one pass share no stripe, so their order changes nothing of the result.
    if (count < 3) {
        RunTaskBatch(tasks, count);
        return;
    }
    RunTaskBatch(tasks, 1);
    RunTaskBatch(tasks + count - 1, 1);
    RunTaskBatch(tasks + 1, count - 2);
}

void DropSolver::RunTaskBatch(const Task* tasks, int count) {
    // The tasks of one pass share no stripe: they run side by side.
    const Pass& ps = program_[static_cast<std::size_t>(tasks[0].pass)];
    // A phase over density neighbours reads the drops of the stripes within the kernel's reach: those
    // must have finished the pass before (and so every read of this stripe's drops in it).
    const int spread = ps.kernel != kNoKernel ? kernelStripes_ : 0;
    for (int t = 0; t < count; ++t)
        for (int s = std::max(0, tasks[t].lo - spread); s <= std::min(stripes_ - 1, tasks[t].hi + spread);
             ++s) {
            for (int at = progress_[s].pass.load(std::memory_order_acquire); at < tasks[t].pass;)
                at = AwaitChange(progress_[s].pass, at, sleepers_);
        }
    const bool timed = teamThreads_ > 1;
    if (ps.kernel != kNoKernel)
        for (int t = 0; t < count; ++t)
            for (int s = tasks[t].lo; s <= tasks[t].hi; ++s) {
                const uint64_t t0 = timed ? Ticks() : 0;
                KernelPhase(ps.kernel, s, ps.buffer);
                if (timed) stripeTicks_[static_cast<std::size_t>(s)] += Ticks() - t0;
            }
    b2Vec2* sx = sx_.data();
    b2Vec2* sv = sv_.data();
    auto range = [&](int t, int& first, int& last) {
        first = stripeFirst_[static_cast<std::size_t>(tasks[t].lo)];
        last = stripeFirst_[static_cast<std::size_t>(tasks[t].hi) + 1];
    };
    if (ps.predict || ps.derive) {
        const float h = h_;
        const float inv = invH_;
        const b2Vec2 gravity = gravity_;
        b2Vec2* sprev = sprev_.data();
        b2Vec2* su = su_.data();
        const float* sg = sg_.data();
        for (int t = 0; t < count; ++t) {
            int first, last;
            range(t, first, last);
            if (ps.restart)
                for (int i = first; i < last; ++i)
                    sstart_[static_cast<std::size_t>(i)] = sx[i];
            if (ps.predict)
                for (int i = first; i < last; ++i) {
                    sprev[i] = sx[i];
                    sv[i] += (h * sg[i]) * gravity;
                    su[i] = sv[i];
                    sx[i] += h * sv[i];
                }
            if (ps.derive)
                for (int i = first; i < last; ++i)
                    sv[i] = inv * (sx[i] - sprev[i]);
        }
    }
    if (ps.pairs != PassPairs::None) {
        int list[kMaxStripes];
        int listed = 0;
        for (int t = 0; t < count; ++t) {
            if (tasks[t].pairStripe == stripes_)
                SolvePairList(fastPairs_, ps.pairs);
            else if (tasks[t].pairStripe >= 0)
                list[listed++] = tasks[t].pairStripe;
        }
        const uint64_t t0 = timed && listed > 0 ? Ticks() : 0;
        if (listed > 0) SolveRanked(list, listed, ps.pairs);
        if (timed && listed > 0) {
            // The stripes' chains run together: each task's stripe takes its share by pairs. (The
            // stripe that stands for a task is the one whose thread runs it.)
            const uint64_t spent = Ticks() - t0;
            std::size_t pairs = 0;
            for (int t = 0; t < count; ++t)
                if (tasks[t].pairStripe >= 0 && tasks[t].pairStripe < stripes_)
                    pairs += stripe_[static_cast<std::size_t>(tasks[t].pairStripe)].own.size();
            for (int t = 0; t < count && pairs > 0; ++t)
                if (tasks[t].pairStripe >= 0 && tasks[t].pairStripe < stripes_) {
                    const std::size_t own = stripe_[static_cast<std::size_t>(tasks[t].pairStripe)].own.size();
                    const int at = ps.kind == PassKind::Odd ? tasks[t].hi : tasks[t].lo;
                    stripeTicks_[static_cast<std::size_t>(at)] += spent * own / pairs;
                }
        }
    }
    if (ps.obstacles) {
        const b2Transform* poses = posed_.data() + static_cast<std::size_t>(ps.pose) * obstacles.size();
        const int* wallCount = wallCount_.data();
        const b2Vec2* wallFrom = wallFrom_.data();
        const float* wallClear = wallClear_.data();
        const b2Vec2* prev = sprev_.data();
        const b2Vec2* start = sstart_.data();
        const float reach = maxTranslation;
        for (int t = 0; t < count; ++t)
            for (int s = tasks[t].lo; s <= tasks[t].hi; ++s) {
                const uint64_t t0 = timed ? Ticks() : 0;
                StripeScratch& st = stripe_[static_cast<std::size_t>(s)];
                std::vector<DropTouch>* touches = ps.record ? &st.touches : nullptr;
                const int* walls = st.walls.data();
                const int end = stripeFirst_[static_cast<std::size_t>(s) + 1];
                for (int i = stripeFirst_[static_cast<std::size_t>(s)]; i < end; ++i) {
                    // However hard its neighbours push, a drop goes no further than the most anything
                    // travels in a step: in the overlap-only sweeps from where it started, in the
                    // substeps from where those left it (so a drop at full speed that they moved a
                    // little keeps its speed instead of being held back).
                    b2Vec2 moved = sx[i] - start[i];
                    float m2 = moved.LengthSquared();
                    if (m2 > reach * reach) sx[i] = start[i] + (reach / std::sqrt(m2)) * moved;
                    if (wallCount[i] == 0) continue;
                    const b2Vec2 a = sx[i] - wallFrom[i], b = prev[i] - wallFrom[i];
                    const float c = wallClear[i];
                    if (!(std::fabs(a.x) <= c && std::fabs(a.y) <= c && std::fabs(b.x) <= c &&
                          std::fabs(b.y) <= c))
                        ProjectDrop(i, walls, poses, touches);
                }
                if (timed) stripeTicks_[static_cast<std::size_t>(s)] += Ticks() - t0;
            }
    }
    if (ps.clamp) {
        const float vmax = vmax_;
        for (int t = 0; t < count; ++t) {
            int first, last;
            range(t, first, last);
            for (int i = first; i < last; ++i) {
                float sp2 = sv[i].LengthSquared();
                if (sp2 > vmax * vmax) sv[i] *= vmax / std::sqrt(sp2);
            }
        }
    }
    if (ps.rest)
        for (int t = 0; t < count; ++t)
            for (int s = tasks[t].lo; s <= tasks[t].hi; ++s)
                KeepResting(s);
    for (int t = 0; t < count; ++t)
        for (int s = tasks[t].lo; s <= tasks[t].hi; ++s) {
            progress_[s].pass.store(tasks[t].pass + 1, std::memory_order_seq_cst);
            Notify(progress_[s].pass, sleepers_);
        }
}

void DropSolver::RunThread(int t) {
    const std::vector<Task>& tasks = threadTasks_[static_cast<std::size_t>(t)];
    std::size_t a = 0;
    while (a < tasks.size()) {
        std::size_t b = a + 1;
        while (b < tasks.size() && tasks[b].pass == tasks[a].pass)
            ++b;
        RunTasks(tasks.data() + a, static_cast<int>(b - a));
        a = b;
    }
}

void DropSolver::RunProgram() {
    for (int s = 0; s < stripes_; ++s)
        progress_[s].pass.store(0, std::memory_order_relaxed);
    const auto S = static_cast<std::size_t>(stripes_);
    stripeTicks_.assign(S, 0);
    Team([this](int t) { RunThread(t); });
    // What each stripe took, for the next step's shares (steadied over the steps). Where the drops were
    // sorted afresh, the stripes may hold others: the next step starts from this step's figures alone.
    if (teamThreads_ <= 1) {
        measuredWork_.clear();
        return;
    }
    const bool same = measuredWork_.size() == S && listsKept_;
    measuredWork_.resize(S);
    for (std::size_t s = 0; s < S; ++s) {
        const auto now = static_cast<long long>(stripeTicks_[s]);
        measuredWork_[s] = same ? (measuredWork_[s] + now) / 2 : now;
    }
}

void DropSolver::FinishStripe(int s) {
    StripeScratch& st = stripe_[static_cast<std::size_t>(s)];
    const int first = stripeFirst_[static_cast<std::size_t>(s)];
    const int last = stripeFirst_[static_cast<std::size_t>(s) + 1];
    for (int k = first; k < last; ++k) {
        auto i = static_cast<std::size_t>(order_[static_cast<std::size_t>(k)]);
        x[i] = sx_[static_cast<std::size_t>(k)];
        v[i] = sv_[static_cast<std::size_t>(k)];
    }
    if (!touchesAgain_) {
        st.dropTouches.clear();
        AddTouches(st.own, st.dropTouches);
    }
    for (DropTouch& t : st.touches)
        t.a = order_[static_cast<std::size_t>(t.a)];
}

// The pairs that touch at the end of the step, as the caller numbers the drops.
void DropSolver::AddTouches(const std::vector<Pair>& pairs, std::vector<DropTouch>& out) const {
    const float slop = 0.05f * rmax_;
    const b2Vec2* sx = sx_.data();
    const float* sr = sr_.data();
    for (const Pair& p : pairs) {
        auto i = static_cast<std::size_t>(p.i), j = static_cast<std::size_t>(p.j);
        b2Vec2 d = sx[j] - sx[i];
        float rr = sr[i] + sr[j] + slop;
        float d2 = b2Dot(d, d);
        if (d2 >= rr * rr) continue;
        float dist = std::sqrt(d2);
        b2Vec2 nrm = dist > 1e-6f ? (1.0f / dist) * d : b2Vec2(0.0f, 1.0f);
        out.push_back({order_[i], order_[j], sx[i] + sr[i] * nrm, nrm});
    }
}

// --- the step -----------------------------------------------------------------------------------------

void DropSolver::Wake() {
    if (workers_.empty() || active_.load(std::memory_order_relaxed)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        active_.store(true, std::memory_order_release);
    }
    // One worker is woken here and wakes the next: the caller pays for one wake-up, not all.
    wake_.notify_one();
}

void DropSolver::Rest() {
    if (workers_.empty()) return;
    active_.store(false, std::memory_order_release);
    Ring(); // workers sleeping between jobs go back to waiting for the next step
}

void DropSolver::Ring() {
    bell_.fetch_add(1, std::memory_order_seq_cst);
    Notify(bell_, sleepers_);
}

void DropSolver::Step(float dt, b2Vec2 gravity) {
    obstacleTouches.clear();
    crowded = false;
    touchesAgain_ = false;
    const int n = static_cast<int>(x.size());
    if (n == 0 || !(dt > 0.0f)) {
        dropTouches.clear();
        touchedX_.clear();
        Rest();
        return;
    }
    Wake();
    FindPairs(dt, gravity);
    BalanceThreads();
    restStep_ = restSpeed * dt;
    BuildProgram(dt, gravity);
    RunProgram();
    // The same pairs, every drop where the last touches were worked out: the same touches.
    touchesAgain_ = listsKept_ && touchedX_.size() == sx_.size() &&
                    std::memcmp(touchedX_.data(), sx_.data(), sx_.size() * sizeof(b2Vec2)) == 0;
    Share([this](int s) { FinishStripe(s); });
    Rest();
    if (!touchesAgain_) {
        dropTouches.clear();
        for (const StripeScratch& st : stripe_)
            dropTouches.insert(dropTouches.end(), st.dropTouches.begin(), st.dropTouches.end());
        AddTouches(fastPairs_, dropTouches);
        touchedX_ = sx_;
    }
    for (const StripeScratch& st : stripe_)
        obstacleTouches.insert(obstacleTouches.end(), st.touches.begin(), st.touches.end());
    FlowSurface(dt, gravity);
}

} // namespace engine::physics2d
