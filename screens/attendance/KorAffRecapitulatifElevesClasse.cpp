/*
 * Groups the school-life events of the selected classes' students into an in-memory tree of four
 * levels, and shows one kind of event at a time in a grid that folds and unfolds.
 * ChargerRecapitulatifElevesClasse rebuilds the shared table TableRecapitulatifElevesClasse,
 * reading each student and filing his events; a panel then copies the visible nodes into its own
 * rows and draws from those. Depth buttons and double clicks change the Visible flag in the table,
 * after which the panel reads its rows again. The table must therefore be loaded before a panel
 * has anything to show, and a panel must be refreshed after each load. The tests at the top tell
 * whether the selection holds a half-boarder or a boarder.
 */
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "screens/general/SelectionCourante.h"

#include <cmath>

#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/RegistresFiches.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "ui/controls/BCDecoration.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"
#include <algorithm>

namespace korvale {

namespace {
// Makes each selected class current in turn and lets the student walk call `critere`, which takes
// no argument and judges the current student. The first student who meets it ends the search.
// Without a class table the answer is false, tested before the position keeper is built on that
// table.
bool ExisteEleveDansSelection(bool (*critere)()) {
  TTableDomaine& classes = TableClasse();
  if (classes.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(classes);
  const double debut = ParametresBase().DebutAnneeScolaire, fin = debut + 364;
  for (uint32_t classe : SelectionCourante().Classes) {
    // A selected number whose class no longer exists, or cannot be read, is skipped and the next
    // class is tried.
    if (!classes.Existe(classe) || !LireArticleXi(classes.Xi(), classe)) continue;
    if (ParcourirElevesDeClasse(classe, false, debut, fin, critere)) return true;
  }
  return false;
}
}  // namespace

// Reads the current student's buffer, so a student must have been read first. It serves both as a
// criterion for the selection and as the filter on meal absences when the tree is filled.
bool EstEleveCourantDemiPension() { return EstRegimeAvecDemiPension(EleveCourant().RegimeCourant); }
bool EstEleveCourantInternat() { return EstRegimeInternat(EleveCourant().RegimeCourant); }
bool ExisteEleveDemiPensionDansSelection() { return ExisteEleveDansSelection(EstEleveCourantDemiPension); }
bool ExisteEleveInternatDansSelection() { return ExisteEleveDansSelection(EstEleveCourantInternat); }

}  // namespace korvale

// ---------------------------------------------------------------- the tree of events

namespace korvale {

// One table for all kinds of event, told apart by Genre. It is null until the first load; the
// functions that unfold, toggle or list nodes test for that and then do nothing or return no rows.
PXi TableRecapitulatifElevesClasse = nullptr;

namespace {

// Key 1 puts the visible nodes of a kind before its hidden ones, so a listing can stop at the
// first hidden node. Key 2 ignores visibility and keeps a node next to its descendants, which
// searching and toggling rely on.
constexpr int32_t CLE_VISIBLES = 1;  // kind, shown first, labels
constexpr int32_t CLE_ARBRE = 2;     // kind, labels

std::string Texte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
// Events without a reason share one named node, instead of hanging under a blank first label.
std::string MotifOuInconnu(const std::string& motif) {
  return motif.empty() ? Texte("KorAffRecapitulatifElevesClasseMotifNonConnu", "Motif non connu") : motif;
}
std::string Le(TDateTime date) { return Texte("KorConstLeMAJ", "Le") + " " + DateCourteVersTexte(date); }
std::string Reglee(bool reglee) {
  // The literal is split before the last "e" because a hexadecimal escape takes in every hex digit
  // that follows: unsplit, the "e" would become part of the escape.
  return reglee ? Texte("KorAffRecapitulatifElevesClasseReglee", "R\xE9gl\xE9" "e")
                : Texte("KorAffRecapitulatifElevesClasseNonReglee", "Non r\xE9gl\xE9" "e");
}
// Compares whole days, both ends included: a date of 45000.75 is within a window ending at 45000,
// since the time of day is dropped on both sides.
bool DansFenetre(TDateTime date, TDateTime debut, TDateTime fin) {
  const double jour = std::floor(date);
  return jour >= std::floor(debut) && jour <= std::floor(fin);
}

// The node of kind `genre` and labels `libelles` (the first `niveau` of them) counts one more
// event, created when absent; a leaf is always created.
void AjouterEvenement(uint8_t genre, const std::array<std::string, 4>& libelles, int32_t profondeur,
                      const std::string& commentaire) {
  // Files one event along its path, one node per level. Two settled absences of one student for
  // the same reason give five nodes: three shared ones counting 2 each, and two leaves.
  PXi t = TableRecapitulatifElevesClasse;
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  TTexteCourt<255>* champs[] = {&n.Libelle1, &n.Libelle2, &n.Libelle3, &n.Libelle4};
  for (int32_t niveau = 1; niveau <= 4; ++niveau) {
    // The buffer is blanked at each level, so the labels deeper than `niveau` stay empty. Those
    // empty labels sort a parent just before its children in key 2.
    n = TNoeudRecapitulatifClasse{};
    n.Genre = genre;
    for (int32_t j = 0; j < niveau; ++j) champs[j]->Ecrire(libelles[size_t(j)]);
    if (niveau < 4) {
      // The search works on the table's buffer, which is `n` itself, so the wanted node is copied
      // first. The copy is used to check what was found and to restore the buffer when a node has
      // to be added.
      const TNoeudRecapitulatifClasse cherche = n;
      const uint32_t position = RechercherXi(t, CLE_ARBRE);
      if (position != 0 && position <= DonnerNombreArticlesXi(t)) {
        // A non-zero position is not taken as proof of a match: kind and labels are compared
        // again, with exact case, whereas the key ignores case.
        if (n.Genre == genre && n.Libelle1.Lire() == cherche.Libelle1.Lire() && n.Libelle2.Lire() == cherche.Libelle2.Lire() &&
            n.Libelle3.Lire() == cherche.Libelle3.Lire() && n.Libelle4.Lire() == cherche.Libelle4.Lire()) {
          ++n.Nombre;
          ModifierXi(t);
          continue;
        }
      }
      n = cherche;
      n.Nombre = 1;
    } else {
      // A leaf takes the comment and no count: Nombre keeps the value a blank node has.
      n.Commentaire.Ecrire(commentaire);
    }
    n.Niveau = niveau;
    // With a depth of 2, levels 1 and 2 start visible and levels 3 and 4 hidden. A node that
    // already exists keeps the flag it has.
    n.Visible = profondeur >= niveau;
    AjouterXi(t);
  }
}

// The events of the current student, of the kinds of `type`.
void AjouterEvenementsEleve(uint8_t type, const std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF>& d, TDateTime debut,
                            TDateTime fin, bool avecCommentaires) {
  // The student must already be the current record: his number, his name and his regime are all
  // taken from it. The callbacks below return false even for an event they leave out, so that the
  // walk goes on to the next one.
  const uint32_t eleve = TableEleve().NumeroCourant();
  const std::string nom = DonnerNomEleve(2);
  if (type == 0) {
    if (EstTableServie(".ABE"))
      ParcourirAbsencesEleve([&] {
        const TArticleAbsence& a = AbsenceCourante();
        // An absence is kept when its days meet the window. For a window of days 10 to 12, one
        // from 8 to 10 is kept and one from 8 to 9 is dropped. An open absence has no end to test,
        // so one begun on day 3 is kept.
        if (std::floor(DonnerDateDePlace(int32_t(a.PlaceDebut))) > std::floor(fin)) return false;
        if (a.PlaceFin != PLACE_ABSENCE_OUVERTE && std::floor(DonnerDateDePlace(int32_t(a.PlaceFin))) < std::floor(debut))
          return false;
        AjouterEvenement(grcAbsences,
                         {MotifOuInconnu(DonnerLibelleMotifAbsence(a.Motif)), nom, Reglee(a.Reglee != 0),
                          DonnerTextePeriodeAbsence()},
                         d[grcAbsences], "");
        return false;
      });
    if (EstTableServie(".RET"))
      ParcourirRetardsEleve([&] {
        const TArticleRetard& r = RetardCourant();
        if (!DansFenetre(DonnerDateDePlace(int32_t(r.Place)), debut, fin)) return false;
        std::string quand = Texte("KorConstLeMAJ", "Le") + " " + DonnerTexteDateRetard(false) + " " +
                            Texte("KorConstA", "\xE0") + " " + DonnerTexteHeureRetard();
        // The duration is added in brackets when it is not zero.
        if (r.Duree != 0) quand += " (" + DonnerTexteDureeRetard() + ")";
        AjouterEvenement(grcRetards,
                         {MotifOuInconnu(DonnerLibelleMotifRetard(r.Motif)), nom,
                          r.Reglee ? Texte("KorAffRecapitulatifElevesClasseRegle", "R\xE9gl\xE9")
                                   : Texte("KorAffRecapitulatifElevesClasseNonRegle", "Non r\xE9gl\xE9"),
                          quand},
                         d[grcRetards], "");
        return false;
      });
    // The student's current regime decides: meal absences of a student who is no longer a
    // half-boarder are left out, whatever their date. The first level here is the meal, not a
    // reason.
    if (EstTableServie(".ABR") && EstEleveCourantDemiPension())
      ParcourirAbsencesRepasEleve([&] {
        const TArticleAbsenceRepas& a = AbsenceRepasCourante();
        if (DansFenetre(a.Date, debut, fin))
          AjouterEvenement(grcAbsencesRepas, {DonnerTexteRepasAbsenceRepas(), nom, Reglee(a.Reglee != 0), Le(a.Date)},
                           d[grcAbsencesRepas], "");
        return false;
      });
    if (EstTableServie(".ABI") && EstEleveCourantInternat())
      ParcourirAbsencesInternatEleve(eleve, [&] {
        const TArticleAbsenceInternat& a = AbsenceInternatCourante();
        // Kept by its start date alone, unlike an ordinary absence: one that begins before the
        // window is left out even if it runs into it.
        if (DansFenetre(a.DateDebut, debut, fin))
          AjouterEvenement(grcAbsencesInternat,
                           {MotifOuInconnu(DonnerLibelleMotifAbsence(a.Motif)), nom, Reglee(a.Reglee != 0),
                            Texte("KorConstLeMAJ", "Le") + " " + DonnerTexteDatesAbsenceInternat(TableAbsenceInternat().NumeroCourant())},
                           d[grcAbsencesInternat], "");
        return false;
      });
  } else if (type == 1) {
    if (EstTableServie(".DOS"))
      ParcourirDossiersEleve(eleve, [&] {
        const TArticleDossier& o = DossierCourant();
        // Just the entries whose Extrait is set are filed. The student comes third here, under the
        // category and the object, where absences and lateness have him second; the column titles
        // of layout 1 follow this order.
        if (o.Extrait != 0 && DansFenetre(o.DateDossier, debut, fin))
          AjouterEvenement(grcDossiers,
                           {DonnerLibelleGenreObjetDossier(uint8_t(o.GenreCategorieDossier)),
                            DonnerNomObjetDossier(o.NumeroObjetDossier), nom, Le(o.DateDossier)},
                           d[grcDossiers], avecCommentaires ? o.Commentaire.Lire() : std::string());
        return false;
      });
  } else if (type == 2) {
    if (EstTableServie(".PUN"))
      ParcourirPunitionsEleveCourant([&] {
        const TArticlePunition& p = PunitionCourante();
        // The punishments hold no reason of their own: they are grouped as without reason.
        if (DansFenetre(p.DateDemande, debut, fin))
          AjouterEvenement(grcPunitions, {MotifOuInconnu(""), DonnerLibelleNaturePunitionDePunition(), nom, Le(p.DateDemande)},
                           d[grcPunitions], "");
        return false;
      });
    if (EstTableServie(".SAN"))
      ParcourirSanctionsEleveCourant([&] {
        // Copied, while the other walks keep a reference to the buffer: the label functions below
        // receive this copy.
        const TArticleSanction s = SanctionCourante();
        if (!DansFenetre(s.DateSanction, debut, fin)) return false;
        std::string date = DonnerTexteDateSanction(s);
        // The start of the window test, the sanction's own date, also serves as the label when no
        // date text is given.
        if (date.empty()) date = Le(s.DateSanction);
        AjouterEvenement(grcSanctions, {MotifOuInconnu(DonnerNomObjetDossierSanction(s)), DonnerNomNatureSanction(s), nom, date},
                         d[grcSanctions], "");
        return false;
      });
  }
}

}  // namespace

TNoeudRecapitulatifClasse& NoeudRecapitulatifCourant() {
  // The table pointer is read as the address of its current record, so every read, search or
  // addition changes what earlier references to this node show. The table must not be null.
  return *reinterpret_cast<TNoeudRecapitulatifClasse*>(TableRecapitulatifElevesClasse);
}

// Frees any earlier table first, so it can be called again on the same variable. The nodes, and
// the record numbers taken from them, are lost.
void CreerTableRecapitulatif(PXi& table) {
  LibererTableRecapitulatif(table);
  CreerXi(table, 0, sizeof(TNoeudRecapitulatifClasse), 2);
  // Laid over the new buffer to give the key segments the addresses of their fields; no node is
  // read here.
  TNoeudRecapitulatifClasse& n = *reinterpret_cast<TNoeudRecapitulatifClasse*>(table);
  const int32_t largeur = int32_t(sizeof n.Libelle1);
  DefinirCleXi(table, CLE_VISIBLES, 6, false);
  DefinirSegmentCleXi(table, CLE_VISIBLES, 1, &n.Genre, 1, ComparerOctets);
  DefinirSegmentCleXi(table, CLE_VISIBLES, 2, &n.Visible, 1, ComparerOctetsDecroissant);
  DefinirCleXi(table, CLE_ARBRE, 5, false);
  DefinirSegmentCleXi(table, CLE_ARBRE, 1, &n.Genre, 1, ComparerOctets);
  const void* libelles[] = {&n.Libelle1, &n.Libelle2, &n.Libelle3, &n.Libelle4};
  for (int32_t j = 0; j < 4; ++j) {
    // The labels are segments 3 to 6 of key 1, after kind and visibility, and segments 2 to 5 of
    // key 2, after the kind alone.
    DefinirSegmentCleXi(table, CLE_VISIBLES, j + 3, libelles[j], largeur, ComparerChainesSansCasse);
    DefinirSegmentCleXi(table, CLE_ARBRE, j + 2, libelles[j], largeur, ComparerChainesSansCasse);
  }
}

// Sets the pointer back to null, which is what the other functions test.
void LibererTableRecapitulatif(PXi& table) {
  if (table) DetruireXi(table);
  table = nullptr;
}

// The old tree goes first, so a type above 2 or a selection without students leaves an empty table
// rather than the former events. Type 0 files absences, lateness, meal and boarding absences, type
// 1 dossier entries, type 2 punishments and sanctions.
void ChargerRecapitulatifElevesClasse(uint8_t type, const std::array<int32_t, NOMBRE_GENRES_RECAPITULATIF>& deploiements,
                                      TDateTime debut, TDateTime fin, bool avecCommentaires) {
  CreerTableRecapitulatif(TableRecapitulatifElevesClasse);
  // The counters are added up student by student below, so they must start from zero at each load.
  if (type == 1) NombresElementsDossier.fill(0);
  if (type > 2) return;
  // Each student once, however many selected classes hold him.
  std::vector<uint32_t> eleves;
  ParcourirElevesClassesSelectionnees(eleves, debut, fin);
  if (eleves.empty()) return;
  TTableDomaine::TPosition position(TableEleve());
  const TDateTime annee = DonnerDebutAnneeScolaireClasses();
  for (uint32_t eleve : eleves) {
    // This read makes the student current, which AjouterEvenementsEleve depends on; a student who
    // cannot be read is skipped.
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    // The counters cover the school year, not the window `debut` to `fin` that limits the tree.
    if (type == 1) AjouterCompteursEleve(eleve, annee, annee + 364);
    AjouterEvenementsEleve(type, deploiements, debut, fin, avecCommentaires);
  }
}

// Shows the nodes of one kind down to `niveau` and hides the deeper ones, which also undoes any
// single node toggled before.
void DeployerRecapitulatif(uint8_t genre, int32_t niveau) {
  PXi t = TableRecapitulatifElevesClasse;
  if (t == nullptr) return;
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  // Goes by record number, not by key 1: Visible is part of that key, so changing it moves the
  // node and would upset a walk in that order.
  for (uint32_t numero = 1; numero <= DonnerNombreArticlesXi(t); ++numero) {
    if (!LireArticleXi(t, numero) || n.Genre != genre) continue;
    const uint8_t visible = n.Niveau <= niveau;
    if (n.Visible != visible) {
      n.Visible = visible;
      ModifierXi(t);
    }
  }
}

// Folds or unfolds what lies under one node. An unknown node or a leaf changes nothing.
void BasculerNoeudRecapitulatif(uint32_t noeud, int32_t niveauDeploiement) {
  PXi t = TableRecapitulatifElevesClasse;
  if (t == nullptr || !LireArticleXi(t, noeud)) return;
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  // Copied out because `n` is the table's buffer, which the reads below overwrite.
  const uint8_t genre = n.Genre;
  const int32_t niveau = n.Niveau;
  // The descendants follow the node in key 2 order while they are deeper.
  std::vector<uint32_t> descendants;
  // The numbers are gathered before anything is changed, so the walk does not depend on nodes
  // being rewritten under it.
  PositionnerXi(t, CLE_ARBRE, DonnerPositionArticleXi(t, noeud, CLE_ARBRE));
  while (LireSuivantXi(t, CLE_ARBRE) && n.Genre == genre && n.Niveau > niveau) descendants.push_back(DonnerNumeroCourantXi(t));
  if (descendants.empty()) return;
  LireArticleXi(t, descendants.front());
  // The first descendant is a direct child, so its state tells whether the node is open; all the
  // descendants then follow that one decision.
  const bool montrer = n.Visible == 0;
  for (uint32_t d : descendants) {
    LireArticleXi(t, d);
    // Opening shows the direct children in any case, and deeper nodes down to the chosen depth.
    // From a level 1 node with a depth of 3, levels 2 and 3 appear and level 4 stays hidden; with
    // a depth of 1, level 2 alone appears. Closing hides them all.
    n.Visible = montrer && !(n.Niveau > niveau + 1 && n.Niveau > niveauDeploiement);
    ModifierXi(t);
  }
}

// Copies the visible nodes of one kind in tree order, with the table's position kept. The rows no
// longer depend on the buffer, but Noeud stays a record number of the present table.
std::vector<TLigneRecapitulatifClasse> DonnerLignesRecapitulatif(uint8_t genre) {
  std::vector<TLigneRecapitulatifClasse> lignes;
  PXi t = TableRecapitulatifElevesClasse;
  if (t == nullptr) return lignes;
  TGardePositionXi garde(t);
  TNoeudRecapitulatifClasse& n = NoeudRecapitulatifCourant();
  for (bool lu = LirePremierXi(t, CLE_VISIBLES); lu; lu = LireSuivantXi(t, CLE_VISIBLES)) {
    if (n.Genre < genre) continue;
    // In key 1 the visible nodes of a kind come first, so the first hidden one, or a later kind,
    // ends the list.
    if (n.Genre > genre || n.Visible == 0) break;
    TLigneRecapitulatifClasse l;
    const TTexteCourt<255>* champs[] = {&n.Libelle1, &n.Libelle2, &n.Libelle3, &n.Libelle4};
    // A row carries the label of its own level alone, in the column of that level: a level 2 node
    // fills the second cell and leaves the other label cells blank.
    if (n.Niveau >= 1 && n.Niveau <= 4) l.Libelles[size_t(n.Niveau - 1)] = champs[n.Niveau - 1]->Lire();
    l.Nombre = n.Nombre;
    l.Niveau = n.Niveau;
    l.Commentaire = n.Commentaire.Lire();
    l.Noeud = DonnerNumeroCourantXi(t);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace korvale

// ---------------------------------------------------------------- the panel

namespace korvale {

namespace {

// Column widths by size class 1 to 6.
using TTableLargeurs = std::array<int32_t, 6>;
constexpr TTableLargeurs LARGEUR_A = {90, 90, 100, 110, 115, 115}, LARGEUR_B = {90, 90, 140, 170, 180, 190},
                         LARGEUR_C = {95, 95, 95, 150, 200, 200}, LARGEUR_D = {95, 95, 95, 150, 240, 280},
                         LARGEUR_E = {110, 110, 120, 170, 280, 310}, LARGEUR_F = {90, 90, 110, 130, 160, 160},
                         LARGEUR_G = {90, 90, 80, 80, 90, 100}, LARGEUR_N = {30, 30, 30, 30, 40, 40};
// The first three columns of each layout.
constexpr std::array<std::array<const TTableLargeurs*, 3>, 3> COLONNES_DISPOSITION = {{
    {&LARGEUR_B, &LARGEUR_C, &LARGEUR_G},
    {&LARGEUR_A, &LARGEUR_D, &LARGEUR_F},
    {&LARGEUR_B, &LARGEUR_C, &LARGEUR_F},
}};

constexpr TColor COULEUR_NIVEAU_1 = RGB(0x00, 0x40, 0x80), COULEUR_NIVEAU_2 = RGB(0x00, 0x80, 0x80),
                 COULEUR_NIVEAU_3 = RGB(0xC1, 0xFF, 0xFF);

// The titles of a layout's columns: translation key and French text.
struct TTitreColonne {
  const char* Cle;
  const char* Defaut;
};
// The first four titles follow the order of the labels given to AjouterEvenement for that kind.
// Their number must also agree with the widths from DonnerLargeursColonnesRecapitulatif, since
// both are matched to the grid's columns by index.
std::vector<TTitreColonne> TitresColonnes(uint8_t disposition, uint8_t genre, bool avecCommentaires) {
  const TTitreColonne motif{"KorConstMotif", "Motif"}, eleve{"KorConstMAJEleve", "El\xC3\xA8ve"},
      date{"KorConstDate", "Date"}, nombre{"KorConstNbr", "Nbr"};
  switch (disposition) {
    case 0:
      return {motif, eleve,
              genre == grcRetards ? TTitreColonne{"KorAffRecapitulatifElevesClasseRegle", "R\xC3\xA9gl\xC3\xA9"}
                                  : TTitreColonne{"KorAffRecapitulatifElevesClasseReglee", "R\xC3\xA9gl\xC3\xA9" "e"},
              date, nombre};
    case 2: return {motif, {"KorConstType", "Type"}, eleve, date, nombre};
    default:
      if (avecCommentaires)
        return {{"EcnAffRecapitulatifElevesClasseCategorie", "Cat\xC3\xA9gorie"}, motif, eleve, date,
                {"KorConstCommentaire", "Commentaire"}, nombre};
      return {{"EcnAffRecapitulatifElevesClasseCategorie", "Cat\xC3\xA9gorie"}, motif, eleve, date, nombre};
  }
}

void PreparerPanneau(TWinControl& p, TAlign alignement) {
  p.SetAlign(alignement);
  p.SetCaption("");
  p.SetParentColor(true);
  TFont f = p.Font();
  f.Name = "Arial";
  f.Height = -11;
  f.Style = 0;
  p.SetFont(f);
}

}  // namespace

// The grid's cells from the panel's displayed rows.
class TGestionLignesRecapitulatif : public TGestionAffichageEnMemoire {
 public:
  // Columns are named by their index as one digit, and the cell text and colours are worked out
  // from that digit.
  TGestionLignesRecapitulatif(const std::vector<TLigneRecapitulatifClasse>& lignes, bool avecCommentaires)
      : TGestionAffichageEnMemoire(avecCommentaires ? std::vector<std::string>{"0", "1", "2", "3", "4", "5"}
                                                    : std::vector<std::string>{"0", "1", "2", "3", "4"}),
        lignes_(lignes), avecCommentaires_(avecCommentaires) {}
  void CompterLignes() override { NombreLignes = int32_t(lignes_.size()); }
  // Positions start at 1. A position beyond the rows, or a name that is not one character, gives
  // an empty cell.
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (position < 1 || position > lignes_.size() || nom.size() != 1) return;
    const TLigneRecapitulatifClasse& l = lignes_[position - 1];
    const int colonne = nom[0] - '0';
    // Counts below 1 are left blank.
    const std::string nombre = l.Nombre >= 1 ? std::to_string(l.Nombre) : std::string();
    if (colonne < 4) texte = l.Libelles[size_t(colonne)];
    else if (colonne == 4) texte = avecCommentaires_ ? SurUneLigne(l.Commentaire) : nombre;
    else texte = nombre;
  }

 private:
  // A reference to the panel's own vector, not a copy: the vector must outlive this object, and
  // CompterLignes must be called again after it changes.
  const std::vector<TLigneRecapitulatifClasse>& lignes_;
  bool avecCommentaires_;
};

uint8_t DonnerDispositionRecapitulatif(uint8_t genre) {
  return genre == grcDossiers ? 1 : genre == grcPunitions || genre == grcSanctions ? 2 : 0;
}

// Gives fixed widths to all columns but one, which takes what is left: the comment if shown,
// otherwise the date. Layout 0, size class 3, width 800 and lines of 1 give 140, 95, 80 and 30, so
// the date gets 792 - 349 = 443; a 17 pixel scroll bar brings it to 426.
std::vector<int32_t> DonnerLargeursColonnesRecapitulatif(uint8_t disposition, bool avecCommentaires, int32_t classe,
                                                         int32_t largeur, int32_t largeurLigne, bool debordement,
                                                         int32_t largeurBarre) {
  // A size class outside 1 to 6 takes the nearest one, so the index stays within the tables.
  const size_t s = size_t(std::clamp(classe, 1, 6) - 1);
  const auto& d = COLONNES_DISPOSITION[std::min<size_t>(disposition, 2)];
  std::vector<int32_t> l;
  size_t elastique;
  if (avecCommentaires) {
    l = {LARGEUR_A[s], LARGEUR_E[s], LARGEUR_E[s], LARGEUR_A[s], 0, LARGEUR_N[s]};
    elastique = 4;
  } else {
    l = {(*d[0])[s], (*d[1])[s], (*d[2])[s], 0, LARGEUR_N[s]};
    elastique = 3;
  }
  int32_t reste = largeur - 8;
  for (size_t i = 0; i < l.size(); ++i)
    if (i != elastique) reste -= l[i] + largeurLigne;
  if (debordement) reste -= largeurBarre;
  // In a grid too narrow for the fixed columns the elastic one drops to 0, not to a negative
  // width.
  l[elastique] = std::max(reste, 0);
  return l;
}

namespace {

const char* const kNomPanneauRecapitulatif = "PanelRecapitulatifElevesClasse";

// The header (the title taking the row's width, the depth buttons 10 px from the right edge) over
// the framed grid; one button per depth shown, tagged with it.
TDescriptionFiche DescriptionPanneauRecapitulatif(uint8_t nombreNiveaux) {
  const TPoliceFiche arial(8, 0, "Arial");
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}, {"ParentColor", "True"}};
  TDescriptionFiche d = {
      {"PanelEntete", "TPanel", kNomPanneauRecapitulatif, Aligner(alTop, 27), {}, arial, clNone, 0, plat},
      {"Titre", "TBCPuceTitre", "PanelEntete", EmpilerLigne(0, 5).Taille(TPlacement::Reste, 18), {},
       {9, fsBold, "Arial"}, clNone, 0, {{"CouleurTrait", "clBlack"}, {"LargeurTrait", "1"}, {"EndEllipsis", "True"}}},
      {"PanelBoutons", "TPanel", "PanelEntete", EmpilerLigne(10, 3).Taille(0, 20).EcartApres(10), {}, arial, clNone, 0,
       plat},
  };
  // From one to four buttons, whatever number is asked for. The tag holds the depth that
  // BoutonProfondeurClick reads back.
  for (int32_t i = 1; i <= std::clamp<int32_t>(nombreNiveaux, 1, 4); ++i)
    d.push_back({"Bouton" + std::to_string(i), "TSpeedButton", "PanelBoutons", EmpilerLigne().Taille(20, 20),
                 {"", std::to_string(i)}, {}, clNone, i, {}, {{"OnClick", "BoutonProfondeurClick"}}});
  d.push_back({"PanelGrille", "TPanel", kNomPanneauRecapitulatif, Aligner(alClient), {}, arial, clNone, 0,
               {{"BevelInner", "bvLowered"}, {"BevelOuter", "bvRaised"}, {"ParentColor", "True"}}});
  d.push_back({"Grille", "TLumStringList", "PanelGrille", Aligner(alClient), {}, {}, clNone, 0,
               {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}, {"Editable", "False"}, {"ShowLumHint", "True"}},
               {{"OnListDblClick", "GrilleDblClick"}}});
  return d;
}

// The names must match the event strings in the description above, as that is how controls and
// methods are joined.
const TGestionnairesFiche GestionnairesPanneauRecapitulatif = {
    {"BoutonProfondeurClick", &TPanelRecapitulatifElevesClasse::BoutonProfondeurClick},
    {"GrilleDblClick", &TPanelRecapitulatifElevesClasse::GrilleDblClick},
};

}  // namespace

// Comments are kept for dossier entries alone; for another kind the request is ignored, so that
// titles, widths and cells agree on five columns.
TPanelRecapitulatifElevesClasse::TPanelRecapitulatifElevesClasse(TComponent* AOwner, uint8_t genre,
                                                                 uint8_t nombreNiveaux, bool avecCommentaires)
    : TLumPanel(AOwner), genre_(genre), disposition_(DonnerDispositionRecapitulatif(genre)),
      avecCommentaires_(avecCommentaires && genre == grcDossiers) {
  PreparerPanneau(*this, alClient);
  SetBevelOuter(bvNone);
  // Set before the controls are built; Retailler returns at once while Grille is null.
  OnResize = [this](TComponent*) { Retailler(); };
  ConstruireControles(*this, kNomPanneauRecapitulatif, DescriptionPanneauRecapitulatif(nombreNiveaux),
                      GestionnairesPanneauRecapitulatif);
  PanelEntete = &ControleFiche<TPanel>(*this, "PanelEntete");
  Titre = &ControleFiche<TBCPuceTitre>(*this, "Titre");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  // Looks for all four possible buttons and keeps those that the description created.
  for (int32_t i = 1; i <= 4; ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(FindComponent("Bouton" + std::to_string(i)))) Boutons.push_back(b);
  PanelGrille = &ControleFiche<TPanel>(*this, "PanelGrille");
  Grille = &ControleFiche<TLumStringList>(*this, "Grille");
  gestion_ = std::make_unique<TGestionLignesRecapitulatif>(lignes_, avecCommentaires_);
  std::vector<TColonneTexte> colonnes;
  const std::vector<TTitreColonne> titres = TitresColonnes(disposition_, genre_, avecCommentaires_);
  // The width of 60 is provisional: Retailler, reached through Actualiser at the end, sets the
  // real ones.
  for (size_t i = 0; i < titres.size(); ++i)
    colonnes.push_back({std::to_string(i), 60, titres[i].Cle, titres[i].Defaut, false, DT_CENTER});
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  // Runs for each cell drawn, so font and background are first set to plain values, then changed
  // by level. The colour starts at the column of the node's own label: the whole row at level 1,
  // from the second column at level 2, from the third at level 3. Leaves stay plain.
  options.PreparerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position) {
    canvas.Font.Color = clBlack;
    canvas.Font.Style = 0;
    canvas.Brush.Color = clWhite;
    if (position < 1 || position > lignes_.size() || colonne.empty()) return;
    const int32_t niveau = lignes_[position - 1].Niveau, c = colonne[0] - '0';
    if (niveau <= 3) canvas.Font.Style = fsBold;
    if (niveau == 1) {
      canvas.Font.Color = clWhite;
      canvas.Brush.Color = COULEUR_NIVEAU_1;
    } else if (niveau == 2 && c >= 1) {
      canvas.Font.Color = clWhite;
      canvas.Brush.Color = COULEUR_NIVEAU_2;
    } else if (niveau == 3 && c >= 2) {
      canvas.Brush.Color = COULEUR_NIVEAU_3;
    }
  };
  DeclarerColonnesTexte(*Grille, *gestion_, colonnes, options);
  Actualiser();
}

// Defaulted here, after TGestionLignesRecapitulatif is fully defined, because deleting through a
// unique_ptr needs the complete type.
TPanelRecapitulatifElevesClasse::~TPanelRecapitulatifElevesClasse() = default;

void TPanelRecapitulatifElevesClasse::DefinirTitre(const std::string& texte) {
  Titre->SetCaption(texte);
  Retailler();
}

// Reads the rows again from the table without reloading the events. The order matters: the rows
// are replaced, then counted, then given to the grid, and the widths come last because they depend
// on the number of rows.
void TPanelRecapitulatifElevesClasse::Actualiser() {
  lignes_ = DonnerLignesRecapitulatif(genre_);
  for (TLigneRecapitulatifClasse& l : lignes_)
    if (!avecCommentaires_) l.Commentaire.clear();
  gestion_->CompterLignes();
  ActualiserLignesTexte(*Grille, *gestion_);
  Grille->InvaliderListe();
  Retailler();
}

// The depth is remembered as well as applied, since later double clicks use it to decide how far a
// node opens.
void TPanelRecapitulatifElevesClasse::DeployerJusqua(int32_t niveau) {
  NiveauDeploiement = std::clamp(niveau, 1, 4);
  DeployerRecapitulatif(genre_, NiveauDeploiement);
  Actualiser();
}

void TPanelRecapitulatifElevesClasse::BoutonProfondeurClick(TComponent* bouton) { DeployerJusqua(int32_t(bouton->Tag)); }

void TPanelRecapitulatifElevesClasse::GrilleDblClick(TComponent*) { BasculerLigne(Grille->Courant().Y); }

void TPanelRecapitulatifElevesClasse::BasculerLigne(int32_t ligne) {
  // Grid row 1 is the first element of `lignes_`; row 0 and rows past the end are ignored.
  if (ligne < 1 || ligne > NombreLignes()) return;
  BasculerNoeudRecapitulatif(lignes_[size_t(ligne - 1)].Noeud, NiveauDeploiement);
  Actualiser();
}

void TPanelRecapitulatifElevesClasse::Retailler() {
  if (Grille == nullptr) return;
  const int32_t ligne = Grille->ListLineWidth();
  // Estimates the height of all rows to know whether a scroll bar takes room: 10 rows of 19 with
  // lines of 1 need 2 + 200 = 202, which overflows a grid 200 high.
  int32_t hauteurLignes = 2;
  for (int32_t r = 0; r < Grille->RowCount(); ++r) hauteurLignes += Grille->DefaultRowHeight() + ligne;
  const std::vector<int32_t> largeurs = DonnerLargeursColonnesRecapitulatif(
      disposition_, avecCommentaires_, ClasseLargeurFenetre, Grille->ClientWidth(), ligne,
      hauteurLignes > Grille->Height(), GetSystemMetrics(SM_CYVSCROLL));
  for (size_t i = 0; i < largeurs.size(); ++i) Grille->DefinirLargeurColonneParNom(std::to_string(i), largeurs[i]);
  ReplacerControles(*this);
}

}  // namespace korvale
