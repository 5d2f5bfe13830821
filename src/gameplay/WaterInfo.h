#pragma once
// A placeholder for per-liquid settings; it carries nothing yet.
class WaterInfo {};
