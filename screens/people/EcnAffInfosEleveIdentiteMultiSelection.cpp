#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/AffichageTableEnComboBox.h"

namespace korvale {

// ---- combo fillers

void RemplirComboLieux(TComboBox& ComboBox) { TUtilitaireAffichageLieu::Remplir(ComboBox); }
void SelectionnerLieuDansCombo(uint32_t Lieu, TComboBox& ComboBox) {
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(Lieu, ComboBox);
}
void RemplirComboEtablissements(TComboBox& ComboBox) { TUtilitaireAffichageEtablissement::Remplir(ComboBox); }
void RemplirComboFormations(TComboBox& ComboBox) { TUtilitaireAffichageFormation::Remplir(ComboBox); }

namespace {
void RemplirNiveauxMultiSelection(TComboBox& ComboBox, std::string (*libelle)(uint8_t)) {
  ComboBox.Items().Clear();
  for (uint8_t niveau = 0; niveau <= 3; ++niveau)
    ComboBox.Items().Add(PageDeCodeVersUTF8(libelle(niveau), kPageDeCode1252));
}
}  // namespace

void RemplirComboNiveauxB2I(TComboBox& ComboBox) { RemplirNiveauxMultiSelection(ComboBox, DonnerLibelleNiveauB2I); }
void RemplirComboNiveauxASSR(TComboBox& ComboBox) { RemplirNiveauxMultiSelection(ComboBox, DonnerLibelleNiveauASSR); }

// ---- common values

TValeursCommunesEleves DonnerValeursCommunesEleves(const TListeNumeros& selection) {
  TValeursCommunesEleves v;
  TTableDomaine& t = TableEleve();
  if (selection.nombre == 0 || t.Xi() == nullptr) return v;
  TArticleEleve a;
  {
    TTableDomaine::TPosition position(t);
    if (!LireArticleXi(t.Xi(), selection.valeurs[0])) return v;
    a = EleveCourant();
  }
  auto si = [](bool memes, auto valeur) { return memes ? std::optional(valeur) : std::nullopt; };
  v.Nationalite = si(OntElevesMemeNationalite(selection), a.Nationalite);
  v.LieuNaissance = si(OntElevesMemeLieuNaissance(selection), a.LieuNaissance);
  v.DernierEtablissement = si(OntElevesMemeEtablissement(selection), a.DernierEtablissement);
  v.Formation = si(OntElevesMemeMEF(selection), a.MEFCourant);
  v.Regime = si(OntElevesMemeRegime(selection), a.RegimeCourant);
  v.Statut = si(OntElevesMemeStatut(selection), a.StatutCourant);
  v.Sexe = si(OntElevesMemeSexe(selection), a.Sexe);
  v.NiveauB2I = si(OntElevesMemeNiveauB2I(selection), a.NiveauB2I);
  v.NiveauASSR = si(OntElevesMemeNiveauASSR(selection), a.NiveauASSR);
  v.Redoublant = si(OntElevesMemeRedoublement(selection), a.RedoublementCourant != 0);
  v.TitulaireAFPS = si(OntElevesMemeAFPS(selection), a.TitulaireAFPS != 0);
  v.AdhesionTransport = si(OntElevesMemeTransport(selection), a.AdhesionTransport != 0);
  v.DateEntree = si(OntElevesMemeDateEntree(selection), a.DateEntree);
  v.DateSortie = si(OntElevesMemeDateSortie(selection), a.DateSortie);
  return v;
}

// ---- writes

int32_t EcrireElevesSelection(const TListeNumeros& selection, const std::function<void(TListeNumeros&)>& ecrire,
                              const std::function<bool(const TArticleEleve&)>& aLaValeur) {
  TTableDomaine& t = TableEleve();
  if (selection.nombre == 0 || t.Xi() == nullptr) return 0;
  {
    TListeNumerosLocale copie(selection);
    ecrire(copie.liste);
  }
  TTableDomaine::TPosition position(t);
  int32_t refuses = 0;
  for (uint32_t i = 0; i < selection.nombre; ++i)
    if (!LireArticleXi(t.Xi(), selection.valeurs[i]) || !aLaValeur(EleveCourant())) ++refuses;
  return refuses;
}

int32_t ModifierNiveauB2IElevesSelection(const TListeNumeros& selection, uint8_t niveau) {
  return EcrireElevesSelection(
      selection, [niveau](TListeNumeros& l) { ModifierNiveauB2IEleves(l, niveau); },
      [niveau](const TArticleEleve& a) { return a.NiveauB2I == niveau; });
}

int32_t ModifierRegimeElevesSelection(const TListeNumeros& selection, uint32_t regime) {
  return EcrireElevesSelection(
      selection, [regime](TListeNumeros& l) { ModifierRegimeEleves(l, regime); },
      [regime](const TArticleEleve& a) { return a.RegimeCourant == regime; });
}

int32_t ModifierFormationElevesSelection(const TListeNumeros& selection, uint32_t mef) {
  return EcrireElevesSelection(
      selection, [mef](TListeNumeros& l) { ModifierMEFEleves(l, mef); },
      [mef](const TArticleEleve& a) { return a.MEFCourant == mef; });
}

std::string MessageEcrituresRefusees(int32_t refuses) {
  if (refuses <= 0) return {};
  return std::to_string(refuses) + " " +
         TraduireCleOuDefaut("EcnAffInfosEleveIdentiteMultiSelectionRefus",
                             "\xE9l\xE8ve(s) n'ont pas pu \xEAtre modifi\xE9(s).");
}

uint8_t BasculerRepasHebdomadaireEleves(const TListeNumeros& selection, uint32_t jour, bool soir, uint8_t etat) {
  TTableDomaine& t = TableEleve();
  if (selection.nombre == 0 || t.Xi() == nullptr || jour > 6) return etat;
  const bool prendre = etat == 1;
  const uint8_t bit = soir ? 2 : 1;
  TTableDomaine::TPosition position(t);
  // Each student keeps the other meal of the day: one write per student, on a one-student list.
  for (uint32_t i = 0; i < selection.nombre; ++i) {
    if (!LireArticleXi(t.Xi(), selection.valeurs[i])) continue;
    const uint8_t avant = EleveCourant().Cantine[jour];
    const uint8_t apres = prendre ? uint8_t(avant | bit) : uint8_t(avant & ~bit);
    if (apres == avant) continue;
    TListeNumerosLocale un;
    AjouterDansListeNumeros(selection.valeurs[i], un.liste);
    ModifierRepasJourEleves(un.liste, jour, apres);
  }
  return prendre ? 2 : 1;
}

}  // namespace korvale
