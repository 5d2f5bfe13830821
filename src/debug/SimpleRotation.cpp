/*
 * Steps the body's angle between two ends; wise holds the direction and canRotate gates the run.
 */
#include "debug/SimpleRotation.h"

#include "engine/core/SceneObject.h"

void SimpleRotation::FixedUpdate() {
    if (!canRotate || !rb) return;
    // With deadFrames at 10, counts 0 to 10 wait: 11 steps.
    if (deadFramesCount <= deadFrames) {
        deadFramesCount += 1;
        return;
    }
    rb->MoveRotation(angle);
    angle += wise * 0.8f;
    if (angle >= 140) {
        deadFramesCount = 0;
        wise = -wise;
    }
    if (angle <= 0) {
        canRotate = false;
        wise = -wise;
    }
}
