#pragma once
// The plan of each level of the campaign: the steps that finish it, one file per level. A
// plan names the level's machines, panels and goals by path and leaves the rest to the
// steps' own loops.
#include "bot/plan.h"

namespace bot::levels {

Steps level01();
Steps level02();
Steps level03();
Steps level04();
Steps level05();
Steps level06();
Steps level07();
Steps level08();
Steps level09();
Steps level10();
Steps level11();
Steps level12();

}  // namespace bot::levels
