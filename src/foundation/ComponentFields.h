#pragma once
// Registers the field descriptions of the small scene behaviours that templates and scenes attach, so
// that Utils::ComponentUtil::CopyComponent can copy them onto an object that already carries one. Safe
// to call more than once (each call restarts the descriptions).
void DescribeComponentFields();
