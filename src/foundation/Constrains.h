#pragma once
// An empty holder class, kept for scenes and tools that name it.
class Constrains {};
