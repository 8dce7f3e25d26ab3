#pragma once
// Steps that work a tower crane from its panel as a player does: run the hook into a load
// where it rests until it hangs from the hook, carry it until the load itself (not the hook)
// hangs over a point, and let it go. The hook has no hoist, so a load is taken and carried at
// the hook's height; a coupled load hangs beside the hook, by as much as it rests against
// the hook's side, and the carry aims the hook off by that much.
#include <string>

#include "bot/behaviours.h"
#include "bot/plan.h"

namespace bot {

// Runs the hook into the load where it rests, then draws the hook a little towards the mast:
// done once the load has followed it there, so it hangs from the hook. Fails when the hook got
// there and the load stayed behind.
Step takeLoad(const CraneOrder& rig, std::string load, double timeout);

// Steers the hook until the load hangs over the target within the tolerance (seen from
// above), the hook stopped: a load on a stopped hook swings on, so where it hangs is judged
// on the average over its swing. Fails when the load is no longer beside the hook.
Step carryLoad(const CraneOrder& rig, std::string load, Target target, float tolerance,
               double timeout);

// `hookOver` to the point where the object at `load` stands at the step's first look (a load
// the hook couples moves with it, so chasing the load itself would never end), or `shortOf`
// metres short of it on the mast's side: a wide load is coupled at its near edge, and the
// hook that stops there does not drag it across its supports.
Step hookOverWhereItStands(CraneOrder order, std::string load, float shortOf, double timeout);

// Presses release; done once the load has fallen away from the hook, or is gone (a drop place
// that takes it hides it).
Step releaseLoad(const CraneOrder& rig, std::string load, double timeout);

// The three in a row: take the load, carry it over the target, let it go.
Steps moveLoad(const CraneOrder& rig, const std::string& load, Target target, float tolerance,
               double timeout);

}  // namespace bot
