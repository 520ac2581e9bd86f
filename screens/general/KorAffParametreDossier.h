#pragma once
// The rules of the school-life dossier parameters (reasons, punishment natures, sanction
// natures), free of controls: what the window may change, the letter-type categories offered
// for a nature, the follow-up-dossier switch of a reason with its cascade of dossiers, and the
// punishment nature typed on the creation row that waits for its kind. The window
// (EcnParametreDossier) shows what these give. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/general/TexteEnAttente.h"

namespace korvale {

// Letter-type categories offered to a sanction nature, and to a punishment nature by its kind
// (0 exclusion from the course 288, 1 detention 272, 2 community service 320, 3 extra homework
// 264, 4 other 384, any other kind 256).
inline constexpr uint32_t CATEGORIES_LETTRE_TYPE_SANCTION = 512;
uint32_t CategoriesLettreTypeNaturePunition(uint8_t genre);

// What may be done to a nature. A predefined punishment nature keeps its label, its kind and its
// existence but takes a letter type and an SMS type; a sanction nature is deleted only when its
// kind is 4 and nothing uses it.
inline constexpr uint8_t GENRE_NATURE_SANCTION_CREEE = 4;
bool PeutModifierLibelleNaturePunition(bool predefinie, bool ligneCreation);
bool PeutModifierGenreNaturePunition(bool predefinie, bool ligneCreation);
bool PeutSupprimerNaturePunition(bool predefinie, bool utilisee);
bool PeutSupprimerNatureSanction(uint8_t genre, bool utilisee);

// The follow-up-dossier switch of a reason. `punitions` are the reason's punishments, each with
// whether it already has a follow-up dossier. Clearing the flag asks nothing. Setting it asks
// `confirmer` once, at the first punishment; No leaves the flag and makes no dossier (nullopt);
// Yes makes a dossier (`creer`) for each punishment without one. The new flag otherwise.
struct TPunitionMotif {
  uint32_t Punition = 0;
  bool ADossier = false;
};
std::optional<bool> BasculerDossierSuivi(bool actuel, const std::vector<TPunitionMotif>& punitions,
                                         const std::function<bool()>& confirmer,
                                         const std::function<void(uint32_t punition)>& creer);

// The punishment nature typed on the creation row: its label is held until a kind is chosen,
// and the nature is made only then. A nature never given a kind is never made.
class TNaturePunitionEnAttente : public TTexteEnAttente {
 public:
  const std::string& Libelle() const { return Texte(); }
  // Holds the label (cut to 50 characters); refused (false) when empty or when `existe` says
  // a nature already has it.
  bool Saisir(std::string_view libelle, const std::function<bool(std::string_view)>& existe) {
    return TTexteEnAttente::Saisir(libelle, 50, existe);
  }
  // Makes the nature with the kind through `creer` and forgets the label; false with nothing
  // pending or when `creer` refuses.
  bool ChoisirGenre(uint8_t genre, const std::function<bool(std::string_view, uint8_t)>& creer) {
    return Terminer([&](std::string_view libelle) { return creer(libelle, genre); });
  }
};

// ---- Over the base ----
// The reason's punishments with their dossiers (the punishments table and its dossier hook).
std::vector<TPunitionMotif> PunitionsDuMotif(uint32_t objet);
// The switch above on the current dossier subject: dossiers through their order, the subject
// rewritten when the flag changes. True when it changed.
bool BasculerDossierSuiviObjetCourant(const std::function<bool()>& confirmer);
// The current punishment nature's label is one of the predefined ones.
bool EstNaturePunitionCourantePredefinie();
// The current sanction nature's label is one of the predefined ones.
bool EstNatureSanctionCourantePredefinie();

}  // namespace korvale
