#pragma once
// The SMS launch form (`TFicheLancementSMS`) of the attendance grid and of the punishment and
// sanction screens: the SMS types to send with their counts (KorLancementSMS.h), the choice of a
// type for the rows without one (a click on that entry) or, on the attendance grid, of one type
// for every row (a double click on the type box). The punishments' form offers only the first
// choice. The type is chosen in the common selection list of SMS types, reached through
// `CrochetChoisirSMSType()` (absent: none chosen). Main thread only.
#include <cstdint>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "messaging/sms/KorLancementSMS.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/GestionAffichageListe.h"

namespace korvale {

class TButton;
class TEdit;
class TLumCustomAbstractList;
class TLumStringList;
class TRadioButton;

// The SMS type chosen by the user in the selection list, 0 when none.
TCrochetUnique<uint32_t()>& CrochetChoisirSMSType();

// The list's rows: the launch table's entries.
class TGestionAffichageLancementSMS : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageLancementSMS() : TGestionAffichageEnMemoire({"1", "2"}) {}
  void CompterLignes() override { NombreLignes = static_cast<int32_t>(Entrees.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  std::vector<TEntreeLancementSMS> Entrees;
};

class TFicheLancementSMS : public TForm {
 public:
  // `punitions`: the punishments' and sanctions' form (only the rows' own types, or one chosen
  // for the rows without).
  TFicheLancementSMS(TComponent* AOwner, std::vector<TLigneLancementSMS> lignes, bool punitions);

  void ListeSMSTypeSurSelection(TLumCustomAbstractList* Sender);
  void EditChoixSMSTypeDblClick(TComponent* Sender);
  void RBDefinitionDesSMSClick(TComponent* Sender);

  const TChoixLancementSMS& Choix() const { return choix_; }
  const TGestionAffichageLancementSMS& Gestion() const { return gestion_; }
  void ActualiserLancementSMS();

 private:
  void ConstruireTypes();

  std::vector<TLigneLancementSMS> lignes_;
  bool punitions_;
  TChoixLancementSMS choix_;
  TGestionAffichageLancementSMS gestion_;
  TLumStringList* liste_;
  TRadioButton *defini_, *aDefinir_;
  TEdit* choixType_;
  TButton* envoyer_;
};

// The form over `lignes`; on its send button, the sending (`EnvoyerSMSLancement`), whose groups
// that went reach `apresSucces`. True when SMS went.
bool LancerEnvoiSMS(const std::vector<TLigneLancementSMS>& lignes, bool punitions,
                    const std::function<void(const std::vector<TGroupeLancementSMS>&)>& apresSucces,
                    TBaseRegistre& registre = DonnerBaseRegistre());
void EnregistrerFicheLancementSMS();

}  // namespace korvale
