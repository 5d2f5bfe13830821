#pragma once
// The scene-wired event with one int argument that IntEventListener forwards to.
#include "foundation/EditorEvent.h"

class IntEvent : public EditorEvent<int> {};
