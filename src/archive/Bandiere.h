// The flag codes of the teams of reopened predictions: the nation of the team's key (the
// championship id, "-", the team id) and the flag of that nation or of the team's name. A key
// that finds nothing, or a lookup that fails, leaves "noflag": a flag never stops a load.
#pragma once

#include "core/BoardStore.h"

#include <vector>

void Assegna_Sigle(std::vector<RigaBoard>& board, std::vector<RigaSchedina>& schedina);
