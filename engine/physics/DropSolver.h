#pragma once
// The solver for the liquid's drops: equal-ish circles without friction, rotation or bounce, moved by
// position-based substeps instead of Box2D's general contact solver. The world hands it the drops (as
// arrays, in physics units) and the shapes of the static and kinematic bodies around them, steps them,
// and reads back their new positions and velocities and which pairs touch.
//
// One step: velocities get gravity and drag; a uniform grid (cell a little over a drop diameter) is
// built from the positions at the start of the step and gives every pair that can touch within it (or,
// with listSkin, the last step's grid and lists are kept while they still cover every drop's travel);
// a sweep or two (preSweeps) remove leftover overlap without adding velocity; then a few substeps each move
// the drops, keep the liquid's density (below), push overlapping pairs apart (Gauss-Seidel over horizontal
// stripes: even stripes in parallel, then odd ones, pairs that span more than one grid row on one
// thread), push the drops out of the walls, derive the velocity from the change of position, cap how
// fast a contact may separate and even out neighbours' speeds. Last, the drops at the free surface are
// pushed down its slope (surfaceFlow), and drops that barely moved stay where they were (restSpeed).
// Results do not depend on the number of threads.
//
// The density: hard discs alone lock into packings that hold a slope, as sand does. With kernelScale
// set, each drop's density is counted over its neighbours within that many drop diameters, and where it
// is above that of drops packed at restSpacing the drops are moved apart along the density's gradient
// (position-based fluids: a multiplier per drop, the corrections gathered by each drop from its
// neighbours, Jacobi iterations). The pairs' hard contacts then only keep drops a share (hardCore) of
// their contact distance apart, and the liquid has no grip to hold a slope with.
#include <box2d/box2d.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::physics2d {

// A shape of a static or kinematic body, as the drops see it during one step.
struct DropObstacle {
    const b2Shape* shape = nullptr;
    b2Transform start;   // pose at the start of the step
    b2Vec2 center{0, 0}; // world centre of mass at the start (the body turns about it)
    b2Vec2 localCenter{0, 0};
    b2Vec2 velocity{0, 0};
    float angle = 0.0f;
    float angularVelocity = 0.0f;
    int layer = 0;
    b2AABB box; // over the whole step, widened by the largest drop reach
};

// A pair that touches at the end of the step: two drops, or a drop and an obstacle.
struct DropTouch {
    int a = 0; // drop
    int b = 0; // drop, or obstacle index
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0}; // from a toward b
};

class DropSolver {
public:
    DropSolver();
    ~DropSolver();
    DropSolver(const DropSolver&) = delete;
    DropSolver& operator=(const DropSolver&) = delete;

    // --- settings
    int substeps = 4;
    int sweeps = 4;
    int preSweeps = 2;
    float stiffness = 1.0f;          // share of an overlap removed per sweep
    float maxSeparationSpeed = 4.0f; // physics units per second (0.5 world units/s)
    float maxTranslation = b2_maxTranslation;
    // Pairs a drop takes from its neighbourhood at most (a thousand drops in one place stay defined).
    int maxPartners = 96;
    // How the free surface runs level (surfaceFlow 0: it does not). A pile of hard discs holds the slope
    // it was tipped to, where a liquid runs flat: each drop at the surface (nothing above it, resting on
    // others, less dense than the liquid at rest) is pushed downhill along the slope of the surface
    // around it, a line fitted through the surface drops within surfaceReach drop diameters (when they
    // lie along it, not just bumpy, and not into a wall the drop touches). The push is surfaceFlow
    // gravities for each unit of slope past surfaceSlope (the bumps of a level pile stay below it),
    // surfaceFlowMax at most.
    float surfaceFlow = 0.0f;
    float surfaceSlope = 0.06f;
    float surfaceFlowMax = 2.0f;
    float surfaceReach = 4.0f;
    // The liquid's density (kernelScale 0: hard discs only). densityRelax < 1 damps the Jacobi
    // iterations, which otherwise overshoot and keep a deep pool breathing.
    float kernelScale = 0.0f;
    int densityIterations = 2;
    float restSpacing = 1.0f;
    float densityRelax = 0.6f;
    float hardCore = 1.0f;
    // After each substep a drop's speed moves this share of the way toward its neighbours' (weighted by
    // the density's kernel): the liquid's viscosity, which damps the sloshing.
    float viscosity = 0.0f;
    // A drop inside the liquid loses this share of its sliding along a wall each substep (the
    // liquid's boundary layer); drops with few neighbours (a film, a trickle) slide freely.
    float wallDrag = 0.0f;
    // A drop that moved less than this in a step (physics units per second) stays where it was, at rest:
    // a settled liquid comes to a standstill instead of creeping by fractions of a pixel.
    float restSpeed = 0.0f;
    // A drop at rest (no speed at the start of the step) stays at rest until a step would move it more
    // than this many times the rest step. Without it, a pool whose drops creep at about the rest speed
    // may stop or keep creeping on the smallest difference of arithmetic; with it, once still, it stays
    // still until something pushes it.
    float restHold = 1.0f;
    // Where the processor has eight-wide vector registers, the density's phases take a drop's neighbours
    // eight at a time (false: four at a time, as on every other processor), and with sixteenWide the
    // density phase sixteen at a time where it has sixteen-wide ones. The drops come out the same to the
    // bit either way.
    bool eightWide = true;
    bool sixteenWide = true;
    // The pairs and the density's neighbours are found this much further out (a share of the largest
    // drop's radius), and are used again step after step until some drop has moved half of it (0: found
    // every step). A settled liquid keeps its lists for many steps.
    float listSkin = 0.0f;
    // Steps that found the lists, and steps that used them again.
    long long listBuilds() const { return listBuilds_; }
    long long listReuses() const { return listReuses_; }
    // Worker threads besides the caller (0: all on the caller's thread).
    void SetThreads(int workers);
    int threads() const { return static_cast<int>(workers_.size()); }
    // Threads the last step ran on (the caller's among them): no more than its stripes give work for.
    int teamThreads() const { return teamThreads_; }

    // --- input, one entry per drop (the caller fills them before each step)
    std::vector<b2Vec2> x, v;
    std::vector<float> radius, invMass, gravityScale, damping;
    std::vector<int> layer;
    std::vector<int> collideMask; // layers each drop collides with
    std::vector<DropObstacle> obstacles;
    void Resize(std::size_t n);

    void Step(float dt, b2Vec2 gravity);
    // Waking a sleeping thread takes tens of microseconds: the caller may wake the workers while it
    // gathers the drops, and must then Step (or Rest) soon. Step sends them back to sleep.
    void Wake();
    void Rest();

    // --- output of the last step
    std::vector<DropTouch> dropTouches;
    std::vector<DropTouch> obstacleTouches;
    bool crowded = false; // some drop had more partners than maxPartners
    // The drops' touches are the step before's, entry for entry: it kept that step's lists and every
    // drop ended where it ended then (a settled liquid).
    bool touchesAgain() const { return touchesAgain_; }

private:
    struct Pair {
        int i, j;
        float rr;     // the two radii
        float ai, aj; // each one's share of a correction (by inverse mass)
    };
    // One pass of the step over the stripes. Its tasks cover the stripes without overlap: two
    // neighbouring stripes each (even: 2m and 2m+1, odd: 2m-1 and 2m), one stripe each, or all of them.
    // A task waits only for the tasks of the pass before that share a stripe with it, so the passes
    // flow over the threads without a common barrier, and each drop still sees every correction in
    // the same order whatever the thread count.
    enum class PassKind : uint8_t { Even, Odd, Each, All };
    enum class PassPairs : uint8_t { None, Solve, Cap };
    struct Pass {
        PassKind kind = PassKind::Even;
        PassPairs pairs = PassPairs::None;
        bool predict = false;   // start a substep: move the drops by their velocity
        bool restart = false;   // the step's travel limit counts from here (after the overlap-only sweeps)
        bool derive = false;    // velocity from the substep's change of position
        bool obstacles = false; // push the drops out of the walls
        bool record = false;    // and keep the touching ones
        bool clamp = false;     // cap the speed
        bool rest = false;      // last: drops that barely moved stay where they were (KeepResting)
        int pose = 0;           // which obstacle poses (0: start of the step, s+1: end of substep s)
        uint8_t kernel = 0;     // a phase over each drop's density neighbours (KernelPhase)
        uint8_t buffer = 0;     // and the copy of the positions it reads (0: sx_, 1: sxOther_)
    };
    struct Task {
        int pass;
        int lo, hi;     // stripes, inclusive
        int pairStripe; // whose pair list (-1: none; stripes_: the fast pairs)
    };
    struct alignas(64) StripeProgress {
        std::atomic<int> pass{0};
        std::atomic<uint32_t> claim{0}; // the last job (team batch) that took the stripe
    };
    struct StripeScratch {
        std::vector<Pair> own, fast;
        // The same pairs in the order they are solved: by rank (see FindStripePairs). The pairs of one
        // rank share no drop: they are solved side by side, and the processor overlaps them.
        std::vector<Pair> ranked;
        // While ranking: per drop of the two stripes, the groups of its row it is in (a mask) and that row.
        std::vector<int> dropGroups, dropRow, pairRank, rankStart;
        std::vector<int> walls; // candidate obstacles of the stripe's drops, drop after drop
        // The density neighbours of the stripe's drops, drop after drop, and for each the kernel's
        // weight and gradient factor from the last density phase.
        std::vector<int> kernelNeighbours;
        std::vector<float> kernelCoef, kernelWeight;
        int kernelUsed = 0; // of kernelNeighbours
        std::vector<int> nearWalls;
        std::vector<DropTouch> touches, dropTouches;
        bool crowded = false;
    };

    // Cells of at least `cell` over the box lo..hi, doubled until there are no more than cellLimit
    // (far-flung drops must not make a huge grid); the cell size, and the columns and rows.
    static float FitGrid(b2Vec2 lo, b2Vec2 hi, float cell, double cellLimit, int& nx, int& ny);
    void BuildGrid();
    void FindPairs(float dt, b2Vec2 gravity);
    void FindStripePairs(int s);
    void FindStripeWalls(int s);
    bool ListsMayHold() const;
    bool ListsHold() const;
    void KeepLists();
    float ListReach() const { return kernelReach_ + skin_; }
    void BuildProgram(float dt, b2Vec2 gravity);
    void RunProgram();
    void RunThread(int t);
    void RunTasks(const Task* tasks, int count);
    void RunTaskBatch(const Task* tasks, int count);
    void SolvePairList(const std::vector<Pair>& pairs, PassPairs mode);
    void SolveRanked(const int* stripes, int count, PassPairs mode);
    void ProjectDrop(int i, const int* walls, const b2Transform* poses, std::vector<DropTouch>* touches);
    void FinishStripe(int s);
    void AddTouches(const std::vector<Pair>& pairs, std::vector<DropTouch>& out) const;
    void FlowSurface(float dt, b2Vec2 gravity);
    enum KernelPhaseKind : uint8_t {
        kNoKernel,
        kDensity,
        kCorrection,
        kCopyBack,
        kViscosity,
        kApplyViscosity
    };
    void PrepareKernel();
    void FindStripeNeighbours(int s);
    void KernelPhase(int phase, int stripe, int buffer);
    void KeepResting(int s);

    // The step's threads: the caller is thread 0, worker k thread k+1. Each owns a run of stripes: it
    // takes those first in the stages before the passes, and does their tasks in the passes, step after
    // step, so their drops stay in its cache. AssignThreads picks how many threads and a first
    // ownership by drops.
    void AssignThreads();
    // Once the step's neighbours, pairs and walls are known: the threads take runs of stripes of about
    // equal work, as the last steps measured it (or, without such figures, as the stripes' drops,
    // neighbours, pairs and walls suggest: the deep liquid at the bottom is denser, so its stripes hold
    // more).
    void BalanceThreads();
    void PrepareStripe(int s, float dt, float g);
    template <class F> void Team(F&& fn);
    // Runs fn(stripe) for every stripe, each once, on whichever threads are free: each thread takes its
    // own stripes first, then any left. A thread that comes late finds the work done and the job closed.
    template <class F> void Share(F&& fn);
    void TakeStripes(int t, uint32_t batch);
    void WorkerLoop(int index, uint32_t seen);

    // Sorted copies (grid order) of the drop state.
    std::vector<int> order_; // sorted slot -> input index
    std::vector<b2Vec2> sx_, sv_, sprev_, sstart_, su_;
    std::vector<float> sr_, sw_, sg_, travel_;
    std::vector<int> slayer_, smask_, srow_, scol_;
    std::vector<uint8_t> slow_;
    std::vector<int> wallStart_, wallCount_; // per sorted drop: its candidate obstacles in its stripe
    // Per sorted drop: where it was when they were found, and how far it may go from there (along x or
    // y), where it was at the substep's start too, with none of them within reach (-1: some turns).
    std::vector<b2Vec2> wallFrom_;
    std::vector<float> wallClear_;
    std::vector<int> cellStart_, cellOf_, scratchFill_;
    std::vector<int> stripeFirst_; // first sorted drop of each stripe, and the end
    // The surface's flow: what touches each drop from above and below, the surface drops, and those
    // sorted by cell.
    std::vector<uint8_t> flowSides_;
    std::vector<b2Vec2> flowWalls_;
    std::vector<int> flowSurface_, flowCell_, flowStart_, flowOrder_, flowFill_;
    std::vector<float> flowU_, flowH_;
    float rmax_ = 1.0f;
    float skin_ = 0.0f; // listSkin in physics units, from the grid's rmax_
    // The drops as the lists were found: per slot where each was and how far it could travel, and
    // per drop what decides its pairs.
    bool builtValid_ = false;
    std::vector<b2Vec2> builtX_;
    std::vector<float> builtTravel_, builtRadius_, builtInvMass_;
    std::vector<int> builtLayer_, builtMask_;
    float builtKernelScale_ = 0.0f, builtSkin_ = 0.0f;
    // The walls as the drops' candidate walls were found along with the lists (their shape, box, layer
    // and whether they turn, and the travel they allow for): while these are the same, the candidates
    // still hold for drops that kept the lists.
    struct BuiltWall {
        const b2Shape* shape;
        b2AABB box;
        int layer;
        bool turns;
    };
    std::vector<BuiltWall> builtWalls_;
    float builtMaxTranslation_ = 0.0f;
    bool wallsBuilt_ = false;
    bool WallsHold() const;
    void KeepWalls();
    long long listBuilds_ = 0, listReuses_ = 0;
    // The density's state, per sorted drop: where its neighbours start in its stripe's list and how many,
    // its density, multiplier and change of speed (viscosity).
    std::vector<int> kernelStart_, kernelCount_;
    std::vector<float> density_, lambda_;
    // Per drop, a phase's sums (the density's: the neighbours' weights, the diagonal, the gradient's x
    // and y; the viscosity's: the speed's change and the weights), which the multipliers and the
    // changes of speed are then worked out from; and the drop's point and multiplier side by side.
    struct alignas(16) Floats4 {
        float v[4];
    };
    std::vector<Floats4> densitySums_, pointLambda_;
    std::vector<b2Vec2> speedChange_;
    std::vector<b2Vec2> sxOther_; // the positions a density iteration writes while it reads sx_, and back
    float kernelReach_ = 1.0f, restDensity_ = 1.0f;
    int kernelStripes_ = 1;  // stripes a drop's neighbours may lie in, either side of its own
    bool sameLayer_ = false; // every drop of one layer that collides with itself
    float restStep_ = 0.0f;
    int nx_ = 0, ny_ = 0;
    float cell_ = 1.0f;
    b2Vec2 origin_{0, 0};
    int stripes_ = 1, stripeRows_ = 1;
    std::vector<StripeScratch> stripe_;
    std::vector<Pair> fastPairs_; // pairs spanning more than one row
    // Where the drops were (in slot order) when the touches were last worked out (empty: not since the
    // lists were found or the solver rested).
    std::vector<b2Vec2> touchedX_;
    bool touchesAgain_ = false;
    std::vector<b2Transform> posed_; // obstacle poses: (substeps + 1) sets
    // The step's passes and what each thread does of them.
    std::vector<Pass> program_;
    std::vector<std::vector<Task>> threadTasks_;
    static constexpr int kMaxStripes = 16;
    StripeProgress progress_[kMaxStripes];
    float h_ = 0.0f, invH_ = 0.0f, vmax_ = 0.0f;
    b2Vec2 gravity_{0, 0};

    // Workers: they sleep between steps.
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::atomic<bool> active_{false}; // a step runs: workers wait for jobs on the bell, not the lock
    std::atomic<void (*)(void*, int)> teamFn_{nullptr};
    std::atomic<void*> teamContext_{nullptr};
    std::atomic<int> teamSize_{0};
    // Higher for each job handed to the team: even for a job every thread of the team does its part of,
    // odd for a shared one (Share).
    std::atomic<uint32_t> teamBatch_{0};
    std::atomic<void (*)(void*, int)> shareFn_{nullptr};
    std::atomic<void*> shareContext_{nullptr};
    std::atomic<uint32_t> shareOpen_{0}; // the shared job threads may join (0: none)
    std::atomic<int> shareInside_{0};    // threads looking at or working on it
    std::atomic<int> shareDone_{0};      // its stripes done
    std::atomic<int> teamRemaining_{0};
    // Rung for each job handed to the team and at the step's end: what workers sleep on between jobs.
    std::atomic<uint32_t> bell_{0};
    std::atomic<int> sleepers_{0}; // threads asleep on the bell, a stripe's progress or the team
    void Ring();
    int teamThreads_ = 1;
    std::vector<int> owner_; // thread of each stripe
    std::vector<long long> stripeWork_, balance_;
    // The time each stripe's work took in the last step (in the cycle counter's ticks; an entry is
    // written only by the threads working on that stripe, one pass after another), and steadied over
    // the steps. The shares it gives change which thread does what, never the result.
    std::vector<uint64_t> stripeTicks_;
    std::vector<long long> measuredWork_; // per stripe (empty: no figures yet)
    bool listsKept_ = false;              // this step kept the last one's lists (and so its stripes)
    std::vector<int> balanceCut_;
};

} // namespace engine::physics2d
