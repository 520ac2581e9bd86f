/*
 * Turns the display context around the classes side list into plain answers: which walk fills it,
 * which sort texts, titles, fonts, widths and place it gets. Most functions read a
 * `TContexteListeClasses` or a size class and return a value, so they can be called in any order.
 * Sizes come from constant ten-entry tables read through `Lire`, with the context choosing the
 * table and the window class the entry. The exception to plain return values is the selection
 * order, a list the caller keeps between calls and hands back to be updated in place.
 */
#include "screens/general/KorListeClasses.h"

#include <algorithm>
#include <array>

namespace korvale {

// The teacher cases are tested first because several share a tab with the general rules below. A
// teacher on a tab or page that `professeur` does not name falls through to those rules: on tab 4
// with the docked report card, a teacher who sees class transcripts gets `Affichees`, while one
// who does not gets `DuProfesseurPrincipal`.
TParcoursClasses ChoisirParcoursClasses(const TContexteListeClasses& c) {
  const bool professeur =
      c.ModeProfesseur &&
      ((c.Onglet == 3 && c.Onglet3PageReleve) ||
       (c.Onglet == 5 && (c.Onglet5PageProfPrincipal || c.Onglet5PageServices)) ||
       (c.Onglet == 4 && c.BulletinAccroche && !c.ProfesseurVoitReleveClasse) || c.Onglet == 13);
  if (professeur) {
    if (c.Onglet == 5 && c.Onglet5PageServices) return TParcoursClasses::ServicesDuProfesseur;
    if (c.Onglet == 3 && c.Onglet3PageReleve && c.ProfesseurVoitReleveClasse) return TParcoursClasses::AfficheesProfesseur;
    return TParcoursClasses::DuProfesseurPrincipal;
  }
  // Reached in teacher mode too, for example on tab 3 with the docked competence display but
  // without the transcript page, which gives `AfficheesAvecPilier`.
  if (c.Onglet == 5 && c.Onglet5PageBrevet) return TParcoursClasses::DeTroisieme;
  if ((c.Onglet == 5 && c.Onglet5PageDroits) || (c.Onglet == 11 && c.Onglet11PageDroits))
    return TParcoursClasses::AfficheesAvecDroits;
  if (c.Onglet == 3 && c.CompetenceAccroche) return TParcoursClasses::AfficheesAvecPilier;
  return TParcoursClasses::Affichees;
}

bool AvecClesDeTriClasses(const TContexteListeClasses& c) {
  return !((c.Onglet == 6 || c.Onglet == 7) && !c.ModeProfesseur && c.Valeur <= 2);
}

// The docked report card and transcript count only in teacher mode, whereas the docked orientation
// display counts in either mode but needs its right.
bool TotalDeClassesDeTroisieme(const TContexteListeClasses& c) {
  return (c.ModeProfesseur && (c.BulletinAccroche || c.ReleveAccroche)) ||
         (c.OrientationAccroche && c.DroitParametresOrientation);
}

// Keys are texts, so numbers must keep the same number of digits to compare well. 25 pupils give
// "99974" and 3 give "99996", so the larger class comes first; this holds for counts from 0 to
// 89999, which keep five digits. Empty level, track, period or report card texts are left empty
// and sort first, unlike the columns that go through `ouDernier`.
bool TexteCleDeTriClasse(uint8_t colonne, const TFaitsClasseTri& f, std::string& texte) {
  auto ouDernier = [](const std::string& t) { return t.empty() ? std::string("zzzz") : t; };
  // The subtraction is done in 64 bits so that no 32-bit count can overflow it.
  auto inverse = [](int32_t n) { return std::to_string(99999 - static_cast<int64_t>(n)); };
  switch (colonne) {
    case 0:
    case 1: texte = f.Nom; return true;
    case 2: texte = inverse(f.TauxAbsence); return true;
    case 3: texte = inverse(f.NombreRetards); return true;
    case 4: texte = inverse(f.Effectif); return true;
    case 5: texte = f.Niveau; return true;
    case 6: texte = f.Filiere; return true;
    case 7: texte = f.Decoupage; return true;
    case 8: texte = ouDernier(f.ProfPrincipal); return true;
    case 11: texte = f.Bulletin; return true;
    case 12: texte = ouDernier(f.DateConseil); return true;
    case 15: texte = ouDernier(f.SousFamille); return true;
    default: return false;
  }
}

// With no class or a single one selected there is no order to remember, so the list restarts from
// the selection and drops zeros left by earlier calls. With several, `ordre` {7, 3, 9} and
// selection {3, 9} give {0, 3, 9}; selecting 7 again gives {0, 3, 9, 7}, because its old place no
// longer holds it.
void MettreAJourOrdreSelection(const TListeNumeros& selection, TListeNumeros& ordre) {
  if (selection.nombre <= 1) {
    ReinitialiserListeNumeros(ordre);
    if (selection.nombre == 1) AjouterEnFinDeListeNumeros(DonnerElementListeNumeros(selection, 1), ordre);
    return;
  }
  bool ajout = false;
  uint32_t position = 0;
  for (uint32_t i = 1; i <= selection.nombre; ++i) {
    const uint32_t classe = DonnerElementListeNumeros(selection, i);
    // `ordre` follows the order of selection, not the numbers, so it needs the sequential search;
    // the sorted `selection` is searched with the other one below.
    if (!RechercherSequentiellementDansListeNumeros(classe, ordre, position)) {
      AjouterEnFinDeListeNumeros(classe, ordre);
      ajout = true;
    }
  }
  if (ajout) return;
  // Zeroing instead of removing keeps the other classes at their positions. This pass runs only
  // when the call appended nothing, and it skips places already at 0.
  for (uint32_t i = 1; i <= ordre.nombre; ++i) {
    uint32_t& entree = ordre.valeurs[i - 1];
    if (entree != 0 && !RechercherDansListeNumeros(entree, selection, position)) entree = 0;
  }
}

// With prefix "Classes", 12 rows and 30 classes the title is "Classes : 12 / 30", or "Classes :
// 30" in teacher mode. The prefix is dropped only when the text is strictly wider than the room,
// and never when no measuring function is given.
TTitresListeClasses TitresListeClasses(const std::string& prefixe, bool modeProfesseur, int32_t lignes, int32_t total,
                                       int32_t selection, const std::function<int32_t(const std::string&)>& largeur,
                                       int32_t disponible, const std::string& separateur) {
  std::string compte = modeProfesseur ? std::string() : std::to_string(lignes) + separateur;
  compte += std::to_string(total);
  TTitresListeClasses t;
  t.Libelle = prefixe + " : " + compte;
  if (largeur && disponible < largeur(t.Libelle)) t.Libelle = compte;
  t.Selection = std::to_string(selection);
  return t;
}

namespace {

// One entry per width or height class 1 to 10.
using TTableClasses = std::array<int32_t, 10>;

// Classes outside 1 to 10 take the nearest end, so 0 reads the first entry and 12 the tenth, and
// the index stays within the table.
int32_t Lire(const TTableClasses& t, uint8_t classe) { return t[std::clamp<int32_t>(classe, 1, 10) - 1]; }

// Widths of the name column by context.
const TTableClasses NomBase = {60, 65, 70, 80, 90, 100, 100, 100, 100, 100};
const TTableClasses NomOnglet3 = {60, 65, 70, 80, 90, 100, 110, 120, 130, 140};
const TTableClasses NomOnglet3OrdreMatiere = {50, 55, 60, 65, 70, 80, 80, 80, 80, 80};
const TTableClasses NomOnglet6Ou11 = {70, 75, 80, 90, 110, 130, 140, 150, 160, 170};
const TTableClasses NomOnglet5Valeur8 = {80, 90, 100, 110, 120, 140, 150, 160, 170, 180};
const TTableClasses NomOnglet5Valeur67 = {55, 60, 65, 70, 80, 90, 95, 100, 105, 110};
const TTableClasses NomOnglet5Valeur134 = {65, 70, 75, 85, 95, 110, 115, 120, 125, 130};
const TTableClasses NomAutres = {55, 60, 65, 75, 85, 95, 100, 105, 110, 115};

const TTableClasses Effectif = {23, 23, 23, 30, 30, 30, 30, 30, 30, 30};
const TTableClasses EffectifOnglet2 = {23, 23, 23, 40, 50, 170, 170, 170, 170, 170};
const TTableClasses TauxEtRetards = {35, 35, 38, 38, 60, 70, 70, 70, 70, 70};
const TTableClasses Bulletin = {60, 60, 70, 80, 90, 100, 100, 100, 100, 100};
const TTableClasses Maquette = {60, 60, 70, 80, 90, 100, 100, 100, 100, 100};
const TTableClasses NiveauOnglet5Valeur8 = {50, 55, 60, 70, 80, 90, 90, 90, 90, 90};
const TTableClasses NiveauOnglet5Valeur67 = {40, 45, 50, 55, 60, 70, 70, 70, 70, 70};
const TTableClasses Niveau = {45, 50, 55, 60, 70, 80, 80, 80, 80, 80};
const TTableClasses Filiere = {50, 55, 60, 70, 80, 90, 90, 90, 90, 90};
const TTableClasses Notation = {45, 50, 55, 60, 70, 80, 80, 80, 80, 80};
const TTableClasses ProfPrincipal = {80, 90, 100, 110, 130, 150, 150, 150, 150, 150};
const TTableClasses DateConseil = {55, 60, 65, 70, 75, 80, 80, 80, 80, 80};
const TTableClasses Examen = {50, 55, 60, 70, 80, 90, 90, 90, 90, 90};

// Shared by the name and level columns so that both switch to their narrower tables in the same
// contexts.
bool Onglet5Valeur67OuOnglet11Mode6(const TContexteListeClasses& c) {
  return (c.Onglet == 5 && (c.Valeur == 6 || c.Valeur == 7)) || (c.Onglet == 11 && c.ModeOnglet11 == 6);
}

// Tabs 3 and 4 ignore the tab's value; the other tabs need a matching value or mode, else they get
// `NomAutres`. On tab 5 with value 6, width class 6 gives 90.
const TTableClasses& TableNom(const TContexteListeClasses& c) {
  if (c.Onglet == 4) return NomBase;
  if (c.Onglet == 3) return c.OrdreMatiereAccroche ? NomOnglet3OrdreMatiere : NomOnglet3;
  if ((c.Onglet == 6 && (c.Valeur == 4 || c.Valeur == 5)) || (c.Onglet == 11 && c.ModeOnglet11 == 1))
    return NomOnglet6Ou11;
  if (c.Onglet == 5 && c.Valeur == 8) return NomOnglet5Valeur8;
  if (Onglet5Valeur67OuOnglet11Mode6(c)) return NomOnglet5Valeur67;
  if (c.Onglet == 5 && (c.Valeur == 1 || c.Valeur == 3 || c.Valeur == 4)) return NomOnglet5Valeur134;
  return NomAutres;
}

}  // namespace

int32_t TailleFonteListeClasses(uint8_t classeLargeur) {
  static const TTableClasses tailles = {6, 7, 7, 7, 8, 8, 8, 8, 8, 8};
  return Lire(tailles, classeLargeur);
}

// Without the large font the result is that of the one-argument version, so both agree: class 4
// gives 7, or 9 with the large font.
int32_t TailleFonteListeClasses(uint8_t classeLargeur, bool grandePolice) {
  static const TTableClasses grandes = {8, 8, 8, 9, 10, 10, 10, 10, 10, 10};
  return grandePolice ? Lire(grandes, classeLargeur) : TailleFonteListeClasses(classeLargeur);
}

int32_t HauteurLigneListeClasses(uint8_t classeHauteur) {
  static const TTableClasses hauteurs = {16, 17, 18, 19, 20, 20, 20, 20, 20, 20};
  return Lire(hauteurs, classeHauteur);
}

// Names are compared exactly, and -1 is not a width, so a caller must test for it before applying
// the result. On tab 4 with the report card column hidden, width class 3 and `largeurBulletin` 70,
// the name column gets 70 + 70 = 140 and takes over the freed room.
int32_t LargeurFixeColonneClasse(const std::string& colonne, uint8_t classeLargeur, const TContexteListeClasses& c,
                                 bool bulletinAffiche, int32_t largeurBulletin) {
  if (colonne == "ColClasseNom")
    return Lire(TableNom(c), classeLargeur) + (c.Onglet == 4 && !bulletinAffiche ? largeurBulletin : 0);
  if (colonne == "ColClasseEffectif")
    return Lire(c.Onglet == 2 && c.Valeur == 2 ? EffectifOnglet2 : Effectif, classeLargeur);
  if (colonne == "ColClasseNiveau")
    return Lire(c.Onglet == 5 && c.Valeur == 8        ? NiveauOnglet5Valeur8
                : Onglet5Valeur67OuOnglet11Mode6(c) ? NiveauOnglet5Valeur67
                                                    : Niveau,
                classeLargeur);
  // Columns whose width depends on the width class alone; one that varies with the context needs
  // its own test above.
  static const struct {
    const char* Nom;
    const TTableClasses* Table;
  } fixes[] = {{"ColClasseTauxAbs", &TauxEtRetards}, {"ColClasseNbrRet", &TauxEtRetards},
               {"ColClasseBulletin", &Bulletin},     {"ColClasseMaquetteReleve", &Maquette},
               {"ColClasseFiliere", &Filiere},       {"ColClasseNotation", &Notation},
               {"ColClasseProfPrincipal", &ProfPrincipal}, {"ColClasseDateConseil", &DateConseil},
               {"ColClasseExamenScolaire", &Examen}};
  for (const auto& f : fixes)
    if (colonne == f.Nom) return Lire(*f.Table, classeLargeur);
  return -1;
}

// Without any allowed width the list collapses to zero width at the left edge but keeps the height
// H. Otherwise its top is 30, or 5 when the subject order display is docked.
TPlaceListeClasses PlacerListeClasses(int32_t W, int32_t H, bool ordreMatiereAccroche) {
  const int32_t E = 20;
  if (W <= 0) return {0, 0, 0, H};
  return {5, ordreMatiereAccroche ? 5 : E + 10, W, H - E};
}

}  // namespace korvale
