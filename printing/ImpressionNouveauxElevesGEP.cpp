/*
 * Prints the outcome of a student import as one continuous list. Debut asks the source for both
 * lists once and flattens them into lines, headings included; ImprimerLignes then finds each line
 * by the list's current index. Since the lines are kept in the printable, all blocks and pages of
 * a run show the same data even if the source changes meanwhile.
 */
#include "printing/ImpressionNouveauxElevesGEP.h"

#include "foundation/text/Traduction.h"
#include "printing/ImpressionCompteur.h"
#include "printing/ImprimableListe.h"
#include "printing/Rapport.h"

#include <memory>

namespace korvale {

namespace {

// One printed line: a heading (bold, across the page) or a student with its note.
struct TLigneNouveauxEleves {
  std::string Texte, Note;
  bool Titre = false;
};

// Lays out a heading with its count, the new names, a blank line, the second heading and the
// former students. The result has three lines more than the two lists together: 2 new and 1 former
// student give 6 lines, and two empty lists still give 3, with both headings showing 0.
std::vector<TLigneNouveauxEleves> LignesNouveauxEleves(const TListesNouveauxElevesImpression& listes) {
  std::vector<TLigneNouveauxEleves> lignes;
  lignes.push_back({TraduireCleOuDefaut("EcnMAJElevesPostImportGEPNouveauxEleves", "Nouveaux \xE9l\xE8ves import\xE9s :") +
                        " " + std::to_string(listes.Nouveaux.size()),
                    "", true});
  for (const std::string& nom : listes.Nouveaux) lignes.push_back({nom, "", false});
  lignes.push_back({"", "", false});
  lignes.push_back({TraduireCleOuDefaut("EcnMAJElevesPostImportGEPElevesGEP", "\xC9l\xE8ves de la base absents de GEP :") +
                        " " + std::to_string(listes.Anciens.size()),
                    "", true});
  // Having data is tested before the mark, so a student with both gets the "kept" note; one with
  // neither gets an empty note. The literal is split after \xE9 because the following "e" is a
  // hexadecimal digit and would otherwise be read as part of the escape.
  for (const TAncienEleveImpression& a : listes.Anciens)
    lignes.push_back({a.Nom,
                      a.AvecDonnees ? TraduireCleOuDefaut("ImpressionNouveauxElevesGEPConserve",
                                                          "conserv\xE9 : a des donn\xE9""es dans la base")
                      : a.Marque    ? TraduireCleOuDefaut("ImpressionNouveauxElevesGEPASupprimer", "\xE0 supprimer")
                                    : std::string(),
                      false});
  return lignes;
}

TSourceNouveauxElevesImpression g_sourceNouveauxEleves;

}  // namespace

TSourceNouveauxElevesImpression& DonnerSourceNouveauxElevesImpression() { return g_sourceNouveauxEleves; }

class TImpressionNouveauxElevesGEP::TImprimable : public TImprimableListe {
 public:
  using TImprimableListe::TImprimableListe;
  void Debut() override {
    const auto& source = DonnerSourceNouveauxElevesImpression().listes;
    // Built anew at each start, before the list below is sized from it.
    lignes_ = LignesNouveauxEleves(source ? source() : TListesNouveauxElevesImpression{});
    Sources().Vider();
    // The row count must equal the size of lignes_: ImprimerLignes indexes the vector with
    // ligneCourante and makes no bounds check.
    Sources().Ajouter(std::make_unique<TListeSimple>(int32_t(lignes_.size())), false);
    TImprimableListe::Debut();
  }
  void DefinirColonnes(TBlocImpression& bloc) override {
    TListe* l = ListeCourante();
    if (!l) return;
    TColonnesImprimableListe& c = l->Colonnes();
    c.Vider();
    // A margin, then the name and the note.
    c.AjouterColonneDixiemes(0, 0, 60);
    // For a block 1000 wide, the name gets 500 and the note 400, leaving 100 for the margin
    // column.
    c.AjouterColonne(1, bloc.largeur * 5 / 10, 0);
    c.AjouterColonne(2, bloc.largeur * 4 / 10, 0);
  }
  bool ImprimerLignes(TBlocImpression& bloc, bool) override {
    TListe* l = ListeCourante();
    // Taken before the loop, so that the call which prints the last lines still reports that it
    // had something to print.
    const bool dejaTerminee = !l || l->EstTerminee();
    AppliquerPoliceListe(bloc);
    AjusterHauteurLigne(bloc, 1.0);
    while (l && !l->EstTerminee() && !PlaceInsuffisante(bloc)) {
      const TLigneNouveauxEleves& ligne = lignes_[size_t(l->ligneCourante)];
      // Set for each line because the canvas keeps its style: without the reset, the names after a
      // heading would be bold too.
      bloc.canevas->Font.Style = ligne.Titre ? TFontStyles(fsBold) : TFontStyles(0);
      // A heading is drawn over the full line, so it is not cut at the width of the name column.
      if (ligne.Titre) {
        DessinerTexte(*bloc.canevas, bloc.DonnerRectLignes(bloc.lignesComptees, 1), ligne.Texte, alHGauche, alVCentre,
                      true, ".");
      } else {
        DessinerTexte(*bloc.canevas, bloc.DonnerRectCellule(bloc.lignesComptees, 1), ligne.Texte, alHGauche,
                      alVCentre, true, ".");
        DessinerTexte(*bloc.canevas, bloc.DonnerRectCellule(bloc.lignesComptees, 2), ligne.Note, alHGauche,
                      alVCentre, true, ".");
      }
      bloc.Avancer(1, false);
      l->Avancer();
    }
    return !dejaTerminee;
  }

 private:
  std::vector<TLigneNouveauxEleves> lignes_;
};

// Does not look for a printer itself; TDefinitionImpression::Executer does so before calling it.
bool TImpressionNouveauxElevesGEP::Imprimer() {
  return ImprimerRapportSurImprimante([](TRapport& rapport) {
    // Creating the printable does not read the source yet; that happens in Debut, once the report
    // prints.
    auto* imprimable = new TImprimable(&rapport);
    TOptionsRapport& o = rapport.DonnerOptions();
    o.Orientation = 0;
    o.Titre = TraduireCleOuDefaut("ImpressionNouveauxElevesGEPTitre", "Import GEP - nouveaux \xE9l\xE8ves");
    o.NomProduit = "KORVALE";
    imprimable->DonnerOptionsListe().AvecTitre = false;
  });
}

KORVALE_ATTEINDRE_CROCHETS(ImpressionNouveauxElevesGEP_DonnerSourceNouveauxElevesImpression, DonnerSourceNouveauxElevesImpression())

}  // namespace korvale
