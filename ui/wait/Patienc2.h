// Patienc2: the small blue wait band (`TPatience2`): an icon and a wrapped text, centred
// vertically when lower than the band, from the top otherwise; and the routines that run a
// piece of work under it (through their hooks, as in Patience.h).
// Texts are UTF-8. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "toolkit/ui/StdCtrls.h"
#include "ui/wait/Patience.h"

namespace korvale {

class TPatience2 : public TFormePatience {
 public:
  TPatience2(TComponent* AOwner, const std::string& message);
  TLabel* Texte;
  TImage* Image1;
};

using TRoutineExecuterAvecPatience2Parametre =
    std::function<void(const std::string& message, void (*procedure)(void*), void* parametre)>;
extern TRoutineExecuterAvecPatience CrochetExecuterAvecPatience2;
extern TRoutineExecuterAvecPatience2Parametre CrochetExecuterAvecPatience2Parametre;
void ExecuterAvecPatience2(const std::string& message, const std::function<void()>& procedure);
void ExecuterAvecPatience2Parametre(const std::string& message, void (*procedure)(void*), void* parametre);

}  // namespace korvale
