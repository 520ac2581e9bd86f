// EcnPanneauControleSecuriteClientRadirir: the security control panel, embedded in the connections
// page of the parameters screen: the presence limiter's last saturations, the addresses seen with
// their blacklist state, and the identifications used with their last address and state.
//
// - It reads one data text (`ChargerDonnees`): pairs of a name and a value, each followed by "?"
//   ("IPPosteConnecte", "PosteConnecteIdentifie", "DateHeureSaturation"), each value the export of
//   the blacklist or the limiter (fields each followed by ";"). A record that does not read (a
//   missing field, a number, address, date or time out of range) is skipped: never a crash.
// - The two sorted lists sort by their cursor's column; the level set by the host chooses the
//   reminder texts.
// - `ConnecterEcransSecurite` wires both screens to the server's security parameters in the host's
//   panel (the host window's security page).
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TClassParametreSecuriteClientRadirir;
class TFicheParametreSecuriteClientRadirir;

struct TAdresseVue {
  TDateTime Heure = 0;
  std::array<uint8_t, 4> Octets{};
  bool Blackliste = false;
  int32_t Suspensions = 0;
};
struct TIdentificationVue {
  TDateTime Heure = 0;
  std::string Texte;   // at most 16 characters
  std::array<uint8_t, 4> Octets{};
  int32_t Changements = 0;
  bool Blackliste = false;
  int32_t Suspensions = 0;
};

// Rows of a vector shown in the order of the sort column (a key per column), cell texts by column.
class TGestionAffichageVecteur : public TGestionAffichageListe {
 public:
  using TTexte = std::function<std::string(size_t rang, const std::string& colonne)>;
  using TCle = std::function<std::string(size_t rang, const std::string& colonne)>;
  TGestionAffichageVecteur(std::vector<std::string> colonnes, std::function<size_t()> nombre, TTexte texte, TCle cle);
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override;
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string& texte, bool) override { texte.clear(); }
  void Trier() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  bool PositionnerSurLigne(uint32_t position) override { return position >= 1 && position <= ordre_.size(); }
  void EmpilerPosition() override {}
  bool DepilerPosition() override { return true; }
  // The row of a position (from 1), or npos.
  size_t Rang(uint32_t position) const;

 private:
  std::function<size_t()> nombre_;
  TTexte texte_;
  TCle cle_;
  std::vector<size_t> ordre_;
};

class TFichePanneauControleSecuriteClientRadirir : public TForm {
 public:
  explicit TFichePanneauControleSecuriteClientRadirir(TComponent* AOwner);
  void LumSpeedButtonFermerClick(TComponent* Sender);
  void LumSpeedButtonRafraichirClick(TComponent* Sender);

  void ChargerDonnees(const std::string& texte);
  void ReconstruireListes();

  int32_t NiveauSecurite = 3;
  std::function<void(TFichePanneauControleSecuriteClientRadirir* Sender)> SurRafraichir;
  std::vector<TDateTime> Saturations;
  std::vector<TAdresseVue> Adresses;
  std::vector<TIdentificationVue> Identifications;
  TWinControl* LumPanelPrincipal;
  TLumStringList* LumStringListSaturation;
  TLumSortedStringList *LumSortedStringListIPPosteConnecte, *LumSortedStringListSignaturePosteConnecte;

 private:
  std::vector<std::unique_ptr<TGestionAffichageVecteur>> gestions_;
};

extern TFichePanneauControleSecuriteClientRadirir* FichePanneauControleSecurite;
TFichePanneauControleSecuriteClientRadirir* EmbarquerPanneauControle(TWinControl* panneau);
void LibererPanneauControle();
void EnregistrerFichePanneauControleSecurite();

// The host window's security page in one routine: embeds the parameters screen in `panneau` and
// the control panel in its connections page, refreshes the panel from `parametres` whenever that
// page shows or its button asks, loads the parameters' text, then applies every text the screen
// hands over (a text the parameters refuse is reported, and the previous one comes back).
// `SurApplique` runs after each text applied (the host's log timer).
void ConnecterEcransSecurite(TWinControl* panneau, TClassParametreSecuriteClientRadirir& parametres,
                             std::function<void()> SurApplique = nullptr);
void DeconnecterEcransSecurite();

}  // namespace korvale
