// EcnAffInformationBase: the modal window "A propos de votre base de données": the open base's
// file name, version, date of last save and folder, the journal of the operations that built or
// fed it (".IBA", in date order), and how many records its main tables hold. It changes nothing
// and shows the base as it was when the window was created.
//
// - The texts are computed without controls (`DonnerResumeInformationsBase`), the window only
//   shows them. A base never saved shows no location and the program's own version.
// - The teacher, class, subject and group tables hold a blank record ahead of the real ones: their
//   counts leave it out. A folder on a removable drive is followed by " (disquette)".
// - Clicking into a summary memo gives the focus to "Fermer".
// - One window at a time, released through the deferred release.
// Texts are UTF-8. Main thread only.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

struct TResumeInformationsBase {
  std::string Nom;          // the base's file name
  std::string Emplacement;  // its folder (" (disquette)" after a removable one); empty when never saved
  std::string Version;      // four numbers
  std::string Date;         // the last save, empty when none
  std::vector<std::pair<std::string, std::string>> Operations;  // date text, label
  std::array<std::vector<std::string>, 4> Memos;                // "- <count><label>" lines
};
// The current base's texts.
TResumeInformationsBase DonnerResumeInformationsBase();

class TFicheInformationBase : public TForm {
 public:
  explicit TFicheInformationBase(TComponent* AOwner);

  void MemoEnter(TComponent* Sender);

  TResumeInformationsBase Resume;
  TLabel* LabelValeurBase;
  TLabel* LabelValeurVersion;
  TLabel* LabelValeurDate;
  TLabel* LabelValeurEmplacementKorVale;
  TLumSortedStringList* ListeOperations;
  std::array<TMemo*, 4> Memos{};
  TButton* BtnFermer;
};

extern TFicheInformationBase* FicheInformationBase;
// Shows the window modally (an earlier one waiting for release is freed first).
void AfficherInformationsBase();
// Registers the window's description (the screens' start-up).
void EnregistrerFicheInformationBase();

}  // namespace korvale
