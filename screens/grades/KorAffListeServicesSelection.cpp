#include "screens/grades/KorAffListeServicesSelection.h"

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/KorSelectionPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/grades/EcnAffNote.h"
#include "screens/grades/KorAffService.h"
#include "screens/people/EcnEleve.h"
#include "ui/forms/LiaisonsFiches.h"

#include <algorithm>

namespace korvale {

namespace {

void KorAffListeServicesSelectionDecoupageClasse(uint32_t classe, std::set<int32_t>& modes) {
  const auto& crochet = CrochetsPeriode().DonnerDecoupageClasse;
  if (!crochet) return;
  const int32_t d = crochet(classe);
  if (d > 0) modes.insert(d & 0x7F);
}

template <class F>
void KorAffListeServicesSelectionAppeler(const F& f) {
  if (f) f();
}

}  // namespace

std::set<int32_t> DonnerModesNotationSelection(uint8_t genre, const std::vector<uint32_t>& elements) {
  std::set<int32_t> modes;
  for (uint32_t e : elements) {
    switch (genre) {
      case 1:
        ParcourirServicesDeMatiere(e, [&] {
          DonnerDecoupagesService(TableService().NumeroCourant(), modes);
          return false;
        });
        break;
      case 2:
        for (uint32_t s : ListerServicesDeProfesseur(e)) DonnerDecoupagesService(s, modes);
        break;
      case 3: KorAffListeServicesSelectionDecoupageClasse(e, modes); break;
      case 4:
        for (uint32_t c : ListerClassesDeGroupe(e)) KorAffListeServicesSelectionDecoupageClasse(c, modes);
        break;
      default: break;
    }
  }
  return modes;
}

TDecoupagesProposes DonnerDecoupagesProposes(const std::set<int32_t>& modes) {
  if (modes.empty()) return {};
  return {modes.count(DecoupageTrimestre) != 0, modes.count(DecoupageSemestre) != 0,
          modes.count(DecoupageContinu) != 0};
}

std::size_t PremiereLigneServiceSelectionne() {
  if (ContexteListeServices == nullptr || ServicesSelectionnes.empty()) return 0;
  const std::vector<TLigneService>& lignes = ContexteListeServices->Lignes;
  for (std::size_t i = 0; i < lignes.size(); ++i)
    if (std::find(ServicesSelectionnes.begin(), ServicesSelectionnes.end(), lignes[i].Service) !=
        ServicesSelectionnes.end())
      return i + 1;
  return 0;
}

void PrendreSelectionServicesDeLignes(const std::vector<std::size_t>& lignes) {
  ViderSelectionServices();
  if (ContexteListeServices != nullptr) {
    const std::vector<TLigneService>& modele = ContexteListeServices->Lignes;
    for (std::size_t place : lignes) {
      if (place == 0 || place > modele.size()) continue;
      LignesSelectionnees.push_back(place);
      ServicesSelectionnes.push_back(modele[place - 1].Service);
    }
  }
  CalculerEtatSelectionServices();
  ActualiserAffichageNotes();
  const TCrochetsImpressionBulletins& c = CrochetsImpressionBulletins();
  KorAffListeServicesSelectionAppeler(c.ActualiserAppreciationsBulletin);
  KorAffListeServicesSelectionAppeler(c.ActualiserAppreciationsReleve);
}

std::string TitreImpressionBulletin(bool classesSelectionnees, const std::vector<uint32_t>& eleves) {
  if (!classesSelectionnees)
    return TexteCleVersEcran("EcnImpressionBulletinSelectionnezClasse", "S\xE9lectionnez une ou plusieurs classes");
  if (eleves.empty())
    return TexteCleVersEcran("EcnImpressionBulletinSelectionnezEleve", "S\xE9lectionnez les \xE9l\xE8ves \xE0 imprimer");
  if (eleves.size() == 1)
    return TexteCleVersEcran("EcnImpressionBulletinTitre", "Bulletin de") + " " +
           TexteBaseVersEcran(DonnerNomEleveDeReference(eleves.front(), 3));
  return std::to_string(eleves.size()) + " " +
         TexteCleVersEcran("EcnImpressionBulletinSelectionnesPourImpression", "\xE9l\xE8ves s\xE9lectionn\xE9s pour l'impression");
}

TEtatImpressionBulletins& EtatImpressionBulletins() {
  static TEtatImpressionBulletins etat;
  return etat;
}

void ActualiserPageImpression(bool recharger) {
  const TEtatImpressionBulletins& etat = EtatImpressionBulletins();
  if (!etat.ImpressionActive) return;
  const TCrochetsImpressionBulletins& c = CrochetsImpressionBulletins();
  if (etat.PageImpression == 1) {
    if (c.ActualiserPageEleves) c.ActualiserPageEleves(recharger);
    if (ActualiserListeElevesSelection) ActualiserListeElevesSelection(recharger);
  } else if (etat.PageImpression == 2) {
    if (c.ActualiserListeServicesSelection) c.ActualiserListeServicesSelection(recharger);
  }
}

void ActualiserListeElevesImpression() {
  if (EtatImpressionBulletins().ImpressionAffichee && ActualiserListeElevesSelection) ActualiserListeElevesSelection(true);
}

void ActualiserOngletImpressionBulletins() {
  if (OngletCourant != 4) return;
  const TCrochetsImpressionBulletins& c = CrochetsImpressionBulletins();
  ActualiserPageImpression(true);
  KorAffListeServicesSelectionAppeler(c.ActualiserPersonnalisationBulletin);
  if (c.ActualiserVerificationBulletins) c.ActualiserVerificationBulletins(true);
  if (c.ActualiserZoneAppreciations) c.ActualiserZoneAppreciations(true);
  ActualiserListeElevesImpression();
}

}  // namespace korvale
