/*
 * Turns facts gathered by the list screen into display decisions: which columns exist, their
 * widths, titles, button states, cell styles and the meaning of typed text. Nearly all of it
 * computes from its arguments and constant tables, so calls can come in any order. The exceptions
 * are the two sort arrays, which MemoriserTriServices writes and ReglageTriServices reads back at
 * the next fill, and the coefficient set lookups, which move through the records of the set table.
 * Those lookups all go through ListerJeuxClassePeriode, which fixes the order that numbers a
 * class's sets.
 */
#include "screens/grades/KorAffEcranServices.h"

#include <algorithm>
#include <cstdio>

#include "database/xi/Xi.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorNote.h"
#include "domain/structure/KorEleveParcours.h"

namespace korvale {

// At start every kind sorts on the subject, then the teacher without side list, else the subject.
std::array<std::string, 10> ColonnesTri1Services = {
    "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere",
    "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere"};
// Indexed by side-list kind, like the first array. Only entry 0 is read back by
// ReglageTriServices, because kinds other than 0 get a single cursor; the others are still written
// so that both arrays stay in step.
std::array<std::string, 10> ColonnesTri2Services = {
    "ColServiceProfesseur", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere",
    "ColServiceMatiere",    "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere", "ColServiceMatiere"};
// Starts at 1, the value NormaliserPeriodeJeux gives for the standard periods.
uint32_t PeriodeJeux = 1;

namespace {

// A row of ten values, one per window size class.
using TLargeursEcranServices = std::array<int32_t, 10>;

// Clamping before subtracting 1 keeps the index within 0 to 9: class 0 reads the first value,
// class 12 the tenth.
int32_t LireLargeurEcranServices(const TLargeursEcranServices& t, int32_t classe) {
  return t[std::size_t(std::clamp(classe, 1, 10) - 1)];
}

// Entry i holds the width for size class i + 1, so class 3 gives 128 here. The last four classes
// share one value.
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_MATIERE = {62, 98, 128, 150, 170, 190, 200, 200, 200, 200};
// Used with the students side list; equal to the ordinary widths for classes 1 and 2, wider from
// class 3 on (160 against 128).
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_MATIERE_ELEVES = {62, 98, 160, 160, 190, 220, 240, 240, 240, 240};
// The narrow variant serves the teachers, classes and groups side lists. It parts from the wide
// one at class 3 (124 against 150).
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_PROFESSEUR_ETROIT = {50, 80, 124, 130, 140, 150, 170, 170, 170, 170};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_PROFESSEUR = {50, 80, 150, 150, 180, 200, 220, 220, 220, 220};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_FACULTATIF = {18, 22, 25, 30, 35, 40, 45, 45, 45, 45};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_DEVOIRS = {18, 22, 25, 40, 50, 60, 80, 80, 80, 80};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_VOLUME = {19, 29, 34, 39, 47, 54, 60, 60, 60, 60};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_JEU = {19, 29, 34, 39, 45, 52, 60, 60, 60, 60};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_COEFFICIENT = {30, 40, 45, 50, 55, 60, 65, 65, 65, 65};
// Shared by the period coefficient columns and the active periods column, so both kinds change
// width together.
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_PERIODES = {40, 45, 60, 65, 70, 70, 90, 100, 100, 100};
constexpr TLargeursEcranServices LARGEURS_ECRAN_SERVICES_LISTE_ANNEXE = {400, 480, 625, 710, 800, 870, 1400, 1400, 1400, 1400};

// The title keys by side list, with their built-in texts: one element with fewer than 2 rows,
// with 2 or more, several elements with fewer than 2, with 2 or more, nothing selected.
struct TTitreEcranServices {
  // Looked up by the caller, whose resulting text comes back to TitreEcranServices as `texteCle`.
  const char* Cle;
  const char* Defaut;  // Windows-1252
};
// First index is the side-list kind, second the selection case. Row 0 repeats one entry because
// the counts don't matter without a side list. Literals such as "\xE9""es" are cut in two on
// purpose: a hex escape takes in every hex digit that follows, so an unbroken "\xE9es" would
// swallow the "e" into the escape.
constexpr TTitreEcranServices TITRES_ECRAN_SERVICES[6][5] = {
    {{"EcnServiceTitreGeneral", "services de notation"}, {"EcnServiceTitreGeneral", "services de notation"},
     {"EcnServiceTitreGeneral", "services de notation"}, {"EcnServiceTitreGeneral", "services de notation"},
     {"EcnServiceTitreGeneral", "services de notation"}},
    {{"EcnServiceTitrePourMatiere", "service de notation en"},
     {"EcnServicesTitrePourMatiere", "services de notation en"},
     {"EcnServiceTitrePourSelectionMatiere ", "service de notation des mati\xE8res s\xE9lectionn\xE9""es"},
     {"EcnServicesTitrePourSelectionMatiere", "services de notation des mati\xE8res s\xE9lectionn\xE9""es"},
     {"EcnServiceTitreSelectionnezUneMatiere", "S\xE9lectionnez une mati\xE8re"}},
    {{"EcnServiceTitrePourProfesseur", "service de notation de"},
     {"EcnServicesTitrePourProfesseur", "services de notation de"},
     {"EcnServiceTitrePourSelectionProfesseur", "service de notation des professeurs s\xE9lectionn\xE9s"},
     {"EcnServicesTitrePourSelectionProfesseur", "services de notation des professeurs s\xE9lectionn\xE9s"},
     {"EcnServiceTitreSelectionnezUnProfesseur", "S\xE9lectionnez un professeur"}},
    {{"EcnServiceTitrePourClasse", "service de notation de la classe"},
     {"EcnServicesTitrePourClasse", "services de notation de la classe"},
     {"EcnServiceTitrePourSelectionClasse", "service de notation des classes s\xE9lectionn\xE9""es"},
     {"EcnServicesTitrePourSelectionClasse", "services de notation des classes s\xE9lectionn\xE9""es"},
     {"EcnServiceTitreSelectionnezUneClasse", "S\xE9lectionnez une classe"}},
    {{"EcnServiceTitrePourGroupe", "service de notation du groupe"},
     {"EcnServicesTitrePourGroupe", "services de notation du groupe"},
     {"EcnServiceTitrePourSelectionGroupe", "service de notation des groupes s\xE9lectionn\xE9s"},
     {"EcnServicesTitrePourSelectionGroupe", "services de notation des groupes s\xE9lectionn\xE9s"},
     {"EcnServiceTitreSelectionnezUneGroupe", "S\xE9lectionnez un groupe"}},
    {{"EcnServiceTitrePourEleve", "service de notation de l'\xE9l\xE8ve"},
     {"EcnServicesTitrePourEleve", "services de notation de l'\xE9l\xE8ve"},
     {"EcnServiceTitrePourSelectionEleve", "service de notation des \xE9l\xE8ves s\xE9lectionn\xE9s"},
     {"EcnServicesTitrePourSelectionEleve", "services de notation des \xE9l\xE8ves s\xE9lectionn\xE9s"},
     {"EcnServiceTitreSelectionnezUnEleve", "S\xE9lectionnez un \xE9l\xE8ve"}},
};

// Kinds outside 1 to 5 fall back to the general title, which also keeps the first index in bounds.
// Otherwise the index is 0 or 2 for one or several elements, plus 1 from two principal rows on:
// one subject with 3 rows gives 0 + 1 = 1, the plural text; several subjects with 1 row give 2.
// Zero rows count as singular.
const TTitreEcranServices& TitreTableEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales) {
  if (genreListe == 0 || genreListe > 5) return TITRES_ECRAN_SERVICES[0][0];
  const auto& t = TITRES_ECRAN_SERVICES[genreListe];
  if (elementsSelectionnes == 0) return t[4];
  return t[(elementsSelectionnes == 1 ? 0 : 2) + (lignesPrincipales >= 2 ? 1 : 0)];
}

// An underscore counts as blank just like a space, so a field left partly filled with either reads
// the same way.
bool EcranServicesBlanc(char c) { return c == ' ' || c == '_'; }
bool EcranServicesChiffre(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---------------------------------------------------------------- columns

std::string NomColonnePeriodeServices(uint32_t periode) { return "C" + std::to_string(periode); }

// Walks the declaration table in order and keeps the columns whose condition holds. The order of
// the result is therefore the order of the table, with the period columns slipped in at one fixed
// place.
std::vector<TColonneEcranServices> ColonnesEcranServices(const TFaitsColonnesServices& f) {
  std::vector<TColonneEcranServices> colonnes;
  const bool eleves = f.GenreListe == GenreListeServicesEleves;
  for (const TColonneTableServices& c : COLONNES_ECRAN_SERVICES) {
    bool present = true;
    switch (c.Presence) {
      case TPresenceColonneServices::Toujours: break;
      // Applies to both the teacher and the optional columns, so they appear and vanish together.
      case TPresenceColonneServices::Professeurs: present = !f.ModeProfesseur || f.NombreProfesseurs > 2; break;
      case TPresenceColonneServices::JeuEleves: present = f.Onglet == 1 && eleves; break;
      case TPresenceColonneServices::HorsEleves: present = !eleves; break;
    }
    if (!present) continue;
    // Period columns hang on the active periods column: with the students side list that column
    // was already skipped above, so none are added even if `Periodes` is filled. They carry
    // ColServiceBidon as their column, so `Periode` and the name are what tell them apart.
    if (c.Colonne == ColServicePeriodesActives && f.AucunePeriode)
      for (uint32_t periode : f.Periodes)
        colonnes.push_back({NomColonnePeriodeServices(periode), ColServiceBidon, periode, LARGEUR_COLONNE_PERIODE_SERVICES});
    colonnes.push_back({std::string(NomColonneService(c.Colonne)), c.Colonne, 0, c.LargeurCreation});
  }
  return colonnes;
}

bool SelectionColonnesServicesChangee(const TSelectionColonnesServices& avant,
                                      const TSelectionColonnesServices& maintenant, int32_t associationsAvant,
                                      int32_t associationsMaintenant) {
  // The kind matters only when both numbers are 0. With the same non-zero number, a different kind
  // alone doesn't count as a move.
  const bool autre = avant.Numero != maintenant.Numero ||
                     (maintenant.Numero == 0 && avant.Numero == 0 && avant.Genre != maintenant.Genre);
  return autre || associationsAvant != associationsMaintenant;
}

bool ColonnesServicesAReconstruire(const TSelectionColonnesServices& avant, const TSelectionColonnesServices& maintenant,
                                   int32_t associationsAvant, int32_t associationsMaintenant) {
  // A change is required first, so an identical selection never rebuilds, even when no period is
  // selected. Going from period 3 to period 5 with the same associations counts as a change to
  // save but returns false here, since neither side is the empty selection.
  if (!SelectionColonnesServicesChangee(avant, maintenant, associationsAvant, associationsMaintenant)) return false;
  const bool aucuneMaintenant = maintenant.Numero == 0 && maintenant.Genre == 0;
  const bool aucuneAvant = avant.Numero == 0 && avant.Genre == 0;
  // Number -1 marks the state before the first build, which must create the columns whatever the
  // new selection is.
  return avant.Numero == -1 || aucuneMaintenant || aucuneAvant || associationsAvant != associationsMaintenant;
}

// Coefficients of services absent from the rows are ignored, so a column doesn't show for a
// service that isn't listed. Without rows or without coefficients the result is false.
bool ColonnePeriodeServicesVisible(const std::vector<TLigneService>& lignes,
                                   const std::vector<TCoefficientPeriodeLigne>& coefficients, uint32_t periode) {
  for (const TCoefficientPeriodeLigne& c : coefficients) {
    // Only -2 is skipped; -1, which TexteCoefficientPeriodeServices shows as "#", is enough to
    // make the column visible.
    if (c.Periode != periode || c.Coefficient == -2) continue;
    for (const TLigneService& l : lignes)
      if (l.Service == c.Service) return true;
  }
  return false;
}

// ---------------------------------------------------------------- widths

int32_t LargeurColonneEcranServices(TColonneService colonne, bool colonnePeriode, uint8_t genreListe,
                                    int32_t classeLargeur) {
  // Tested before the column, because period columns are declared with ColServiceBidon and would
  // otherwise fall to the default of 120.
  if (colonnePeriode) return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_PERIODES, classeLargeur);
  switch (colonne) {
    case ColServiceMatiere:
    case ColServiceEleve:
      return LireLargeurEcranServices(genreListe == GenreListeServicesEleves ? LARGEURS_ECRAN_SERVICES_MATIERE_ELEVES : LARGEURS_ECRAN_SERVICES_MATIERE,
                                 classeLargeur);
    case ColServiceProfesseur: {
      const bool etroit = genreListe == GenreListeServicesProfesseurs || genreListe == GenreListeServicesClasses ||
                          genreListe == GenreListeServicesGroupes;
      return LireLargeurEcranServices(etroit ? LARGEURS_ECRAN_SERVICES_PROFESSEUR_ETROIT : LARGEURS_ECRAN_SERVICES_PROFESSEUR, classeLargeur);
    }
    case ColServiceFacultatif: return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_FACULTATIF, classeLargeur);
    case ColServiceNombreDevoirs: return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_DEVOIRS, classeLargeur);
    case ColServiceVolumeHoraire: return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_VOLUME, classeLargeur);
    case ColServiceJeuCoefficient: return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_JEU, classeLargeur);
    case ColServiceCoefficientGeneral: return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_COEFFICIENT, classeLargeur);
    case ColServicePeriodesActives: return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_PERIODES, classeLargeur);
    // Columns without a width table keep 120 at every size class.
    default: return 120;
  }
}

int32_t LargeurListeAnnexeServices(int32_t classeLargeur) {
  return LireLargeurEcranServices(LARGEURS_ECRAN_SERVICES_LISTE_ANNEXE, classeLargeur);
}

// ---------------------------------------------------------------- title

const char* CleTitreEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales) {
  return TitreTableEcranServices(genreListe, elementsSelectionnes, lignesPrincipales).Cle;
}

const char* DefautTitreEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales) {
  return TitreTableEcranServices(genreListe, elementsSelectionnes, lignesPrincipales).Defaut;
}

// The leading space is part of every title. One subject with 3 principal rows gives " 3 ", the
// key's text, a space and the element's name; with several elements the name is left out.
// `texteCle` should be the text of the key CleTitreEcranServices returns for the same three
// values, or number and wording will disagree.
std::string TitreEcranServices(uint8_t genreListe, uint32_t elementsSelectionnes, uint32_t lignesPrincipales,
                               const std::string& texteCle, const std::string& nomElement) {
  // With a side list but no selection the text is an invitation to select, so no row count goes in
  // front of it.
  if (genreListe >= 1 && genreListe <= 5 && elementsSelectionnes == 0) return " " + texteCle;
  std::string titre = " " + std::to_string(lignesPrincipales) + " " + texteCle;
  if (genreListe >= 1 && genreListe <= 5 && elementsSelectionnes == 1) titre += " " + nomElement;
  return titre;
}

uint32_t CompterLignesPrincipales(const std::vector<TLigneService>& lignes) {
  return uint32_t(std::count_if(lignes.begin(), lignes.end(), [](const TLigneService& l) { return l.Principale; }));
}

// ---------------------------------------------------------------- sort cursors

void ReinitialiserColonnesTriServices() {
  // Restores the same values as the initialisers: kind 0 takes the teacher as second column, the
  // others the subject.
  for (std::size_t genre = 0; genre < ColonnesTri1Services.size(); ++genre) {
    ColonnesTri1Services[genre] = NomColonneService(ColServiceMatiere);
    ColonnesTri2Services[genre] = NomColonneService(genre == 0 ? ColServiceProfesseur : ColServiceMatiere);
  }
}

TReglageTriServices ReglageTriServices(uint8_t genreListe, bool modeProfesseurSansFiche) {
  TReglageTriServices r;
  // A kind beyond the arrays shares entry 0 for the memory, but the test on `genreListe` below
  // still treats it as a side list with one cursor.
  const std::size_t g = genreListe < ColonnesTri1Services.size() ? genreListe : 0;
  const std::string bidon(NomColonneService(ColServiceBidon));
  const std::string matiere(NomColonneService(ColServiceMatiere));
  if (genreListe != 0) {
    r.Colonne1 = ColonnesTri1Services[g].empty() ? matiere : ColonnesTri1Services[g];
    return r;
  }
  // ColServiceBidon stands for "no column" and is replaced by the subject, as an empty name is.
  r.Colonne1 = ColonnesTri1Services[0].empty() || ColonnesTri1Services[0] == bidon ? matiere : ColonnesTri1Services[0];
  // Leaves `Curseurs` at 1 and `Colonne2` empty; the two numbered labels are set only once a
  // second cursor is certain.
  if (modeProfesseurSansFiche) return r;
  r.Curseurs = 2;
  r.Libelle1 = "KorConstTri1A";
  r.Libelle2 = "KorConstTri2A";
  // The second cursor must differ from the first, or it would sort nothing further. A remembered
  // column equal to the first, empty or ColServiceBidon gives way to the subject, or to the
  // student column when the first is already the subject.
  const std::string& memo2 = ColonnesTri2Services[0];
  if (!memo2.empty() && memo2 != r.Colonne1 && memo2 != bidon)
    r.Colonne2 = memo2;
  else
    r.Colonne2 = r.Colonne1 != matiere ? matiere : std::string(NomColonneService(ColServiceEleve));
  return r;
}

void MemoriserTriServices(uint8_t genreListe, int32_t curseurs, const std::string& colonne1,
                          const std::string& colonne2, std::string& cle1, std::string& cle2) {
  const std::size_t g = genreListe < ColonnesTri1Services.size() ? genreListe : 0;
  // Only the remembered name is cut to 30 characters; the key handed back stays whole.
  ColonnesTri1Services[g] = colonne1.substr(0, 30);
  cle1 = colonne1;
  // With a single cursor the second key becomes ColServiceBidon, and that name is remembered too.
  // ReglageTriServices recognises it at the next two-cursor fill and picks a default instead.
  cle2 = curseurs >= 2 ? colonne2 : std::string(NomColonneService(ColServiceBidon));
  ColonnesTri2Services[g] = cle2.substr(0, 30);
}

// ---------------------------------------------------------------- buttons

bool LignePeutRecevoirSousService(const TFaitsLigneBoutonsServices& l, uint8_t genreListe, bool modeProfesseur) {
  // These conditions hold for every side list: a principal row, not a sub-subject, with an open
  // period. The later tests only narrow them.
  if (!l.Principale || l.SousMatiere || !l.PeriodeOuverte) return false;
  if (modeProfesseur && !l.EnseigneParConnecte) return false;
  // For classes and students, the row must have a class and no group. Elsewhere a class alone, a
  // group alone or neither will do, and only the pair of both is refused.
  if (genreListe == GenreListeServicesClasses || genreListe == GenreListeServicesEleves)
    return l.AvecClasse && !l.AvecGroupe;
  return !(l.AvecClasse && l.AvecGroupe);
}

// Works from visibility to activity: a button is made active only if it is visible. The rule for
// creating applies to every selected row, while detail and co-teachers need exactly one.
TEtatBoutonsServices CalculerEtatBoutonsServices(const TFaitsBoutonsServices& f) {
  TEtatBoutonsServices e;
  const bool eleves = f.GenreListe == GenreListeServicesEleves;
  e.CreerVisible = f.DroitSousServices && !eleves;
  e.DetailVisible = e.CoEnseignantVisible = !eleves;
  // The test for an empty selection is needed because all_of is true on an empty range, which
  // would enable creation with nothing selected.
  const bool regle = !f.Lignes.empty() && std::all_of(f.Lignes.begin(), f.Lignes.end(), [&](const auto& l) {
    return LignePeutRecevoirSousService(l, f.GenreListe, f.ModeProfesseur);
  });
  e.CreerActif = e.CreerVisible && regle;
  e.LigneCourante = f.Lignes.size() == 1;
  if (!e.LigneCourante) return e;  // zero or several rows: detail and co-teachers disabled
  const TFaitsLigneBoutonsServices& l = f.Lignes.front();
  e.DetailActif = e.DetailVisible && l.AvecGroupe;
  e.CoEnseignantActif = e.CoEnseignantVisible && regle;
  // An existing co-teaching wins over the count of sub-service teachers, so the "manage" mode is
  // reached only by a row not yet co-taught. Modifying also needs the row to have no closed
  // period.
  if (l.CoEnseigne) {
    e.ModeCoEnseignant = CoEnseignantModifier;
    e.CleCoEnseignant = "Modifier les co-enseignants";
    e.CoEnseignantActif = e.CoEnseignantActif && l.SansPeriodeCloturee;
  } else if (l.ProfesseursSousServices >= 2) {
    e.ModeCoEnseignant = CoEnseignantGerer;
    e.CleCoEnseignant = "EcnAffServiceGereCommeCoEnseignement";
  }
  // Comes last so that it overrides whichever mode was chosen; the mode and caption stay set, only
  // the activity is withdrawn.
  if (l.SousMatiere) e.CoEnseignantActif = false;
  return e;
}

// The keys ending in 2 are used at size classes 1 and 2 while the detail button is shown beside
// the create button. Both captions switch together.
TLibellesBoutonsServices LibellesBoutonsServices(int32_t classeLargeur, bool detailVisible) {
  if (classeLargeur < 3 && detailVisible) return {"EcnAffServiceCreerSousService2", "EcnAffServiceAfficherDetail2"};
  return {"EcnAffServiceCreerSousService", "EcnAffServiceAfficherDetail"};
}

// ---------------------------------------------------------------- continue-edit

int32_t LigneEditableSuivanteServices(const std::vector<TLigneService>& lignes, int32_t depart, int32_t sens) {
  // Also covers an empty list, since no `depart` is then in range. Any positive or negative `sens`
  // is taken as one step that way.
  if (depart < 0 || depart >= int32_t(lignes.size()) || sens == 0) return -1;
  // Only the kind of the starting row is used; whether that row is itself editable isn't checked,
  // and it is never returned.
  const bool principale = lignes[std::size_t(depart)].Principale;
  for (int32_t i = depart + (sens > 0 ? 1 : -1); i >= 0 && i < int32_t(lignes.size()); i += sens > 0 ? 1 : -1) {
    const TLigneService& l = lignes[std::size_t(i)];
    if (l.Principale != principale) continue;
    // Each kind has its own permission: the general coefficient for principal rows, the
    // sub-service coefficient for secondary ones.
    if (principale ? l.CoefficientGeneralModifiable : l.CoefficientSousServiceApplicable) return i;
  }
  return -1;
}

// ---------------------------------------------------------------- hourly volume

TVolumeHoraireLu LireTexteVolumeHoraire(std::string_view texte, int32_t tranchesParHeure) {
  // Characters 1-2 and 4-5; a text too short reads blanks there.
  auto car = [&](std::size_t i) { return i < texte.size() ? texte[i] : ' '; };
  // Positions 0, 1, 3 and 4 are read and position 2 isn't checked, so any separator passes. The
  // places are fixed: "1:30" puts ":" in the second hour place and is invalid, while "8" followed
  // by blanks is accepted.
  char h1 = car(0), h2 = car(1);
  const char m1 = car(3), m2 = car(4);
  // Must precede the digit reading, where blanks count as 0: otherwise an emptied field would give
  // a volume of zero slots rather than clear it.
  if (EcranServicesBlanc(h1) && EcranServicesBlanc(h2) && EcranServicesBlanc(m1) && EcranServicesBlanc(m2))
    return {TGenreVolumeHoraire::Effacer, 0};
  // Moves a lone first digit to the units, so "8 :30" means 8 hours and not 80. The minutes get no
  // such shift: a 3 followed by a blank is 30.
  if (EcranServicesChiffre(h1) && EcranServicesBlanc(h2)) std::swap(h1, h2);
  auto chiffre = [](char c) { return EcranServicesBlanc(c) ? 0 : c - '0'; };
  if ((!EcranServicesBlanc(h1) && !EcranServicesChiffre(h1)) || (!EcranServicesBlanc(h2) && !EcranServicesChiffre(h2)))
    return {};
  if (!EcranServicesBlanc(m1) && (m1 < '0' || m1 > '5')) return {};
  if (!EcranServicesBlanc(m2) && !EcranServicesChiffre(m2)) return {};
  const int32_t heures = chiffre(h1) * 10 + chiffre(h2);
  const int32_t minutes = chiffre(m1) * 10 + chiffre(m2);
  // Checked after the characters, so malformed text is reported as invalid whatever the grid, and
  // before any division by the slots per hour.
  if (tranchesParHeure <= 0) return {TGenreVolumeHoraire::HorsTranche, 0};
  int32_t tranchesMinutes = 0;
  // With 4 slots per hour a slot lasts 15 minutes: "08:30" gives 8 * 4 + 30 / 15 = 34 slots, and
  // "08:20" is refused since 20 leaves a remainder of 5. If 60 isn't a multiple of the slots per
  // hour, only whole hours pass. The order of the two tests matters: above 60 slots per hour, 60 /
  // tranchesParHeure is 0, and the first test stops before that division by zero.
  if (minutes != 0) {
    // Minutes count only as whole slots of the grid.
    if (60 % tranchesParHeure != 0 || minutes % (60 / tranchesParHeure) != 0) return {TGenreVolumeHoraire::HorsTranche, 0};
    tranchesMinutes = minutes / (60 / tranchesParHeure);
  }
  return {TGenreVolumeHoraire::Tranches, heures * tranchesParHeure + tranchesMinutes};
}

std::string TexteSaisieVolumeHoraire(int32_t minutes) {
  // Negative durations show as "00:00". Hours are capped at 99 to stay on two characters, the
  // width LireTexteVolumeHoraire reads, while the minutes remain: 6005 gives "99:05".
  if (minutes < 0) minutes = 0;
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02d:%02d", int(std::min(minutes / 60, 99)), int(minutes % 60));
  return texte;
}

int32_t MinutesDeTranches(int32_t tranches, int32_t tranchesParHeure) {
  // Multiplies before dividing, so 34 slots at 4 per hour give 2040 / 4 = 510 minutes; dividing
  // first would drop part of uneven slots. A result that isn't whole is truncated, and a grid
  // without slots gives 0.
  return tranchesParHeure > 0 ? tranches * 60 / tranchesParHeure : 0;
}

// ---------------------------------------------------------------- cell styles

std::string TexteNombreDevoirsServices(const TLigneService& ligne, uint32_t total, bool listeEleves) {
  if (total == 0) return {};
  std::string affiche;
  if (listeEleves)
    affiche = ligne.NombreDevoirsEleves < 0 ? "xx" : std::to_string(ligne.NombreDevoirsEleves);
  else
    affiche = std::to_string(ligne.NombreDevoirsPeriode);
  return affiche + "/" + std::to_string(total);
}

// `valeur` is taken by value and moved into the style. Secondary rows leave at once with the
// list's own colour; bold, background and greying concern principal rows only.
TStyleCelluleServices StyleCelluleCompteServices(const TLigneService& ligne, uint8_t genreListe, std::string valeur) {
  TStyleCelluleServices s;
  s.Valeur = std::move(valeur);
  if (!ligne.Principale) {
    s.Liste = true;
    return s;
  }
  s.Gras = true;
  s.Fond = ligne.NombreServicesRegroupesLies != 0 ? COULEUR_LIGNE_LIEE : COULEUR_LIGNE_PRINCIPALE;
  const bool parElements = genreListe == GenreListeServicesClasses || genreListe == GenreListeServicesGroupes ||
                           genreListe == GenreListeServicesEleves;
  // Greys the text, not the background, so a linked row keeps its linked colour.
  if (parElements && ligne.NombreSousServices != 0) s.Texte = clBtnFace;
  return s;
}

// Inactivity is tested first, so a row that can't be entered looks inactive even when it is linked
// to grouped services.
TColor FondCoefficientServices(const TLigneService& ligne) {
  if (!ligne.CoefficientGeneralModifiable || ligne.NombreClasses == 0) return COULEUR_LIGNE_INACTIVE;
  return ligne.NombreServicesRegroupesLies != 0 ? COULEUR_LIGNE_LIEE : COULEUR_LIGNE_PRINCIPALE;
}

// First sets the look from the row's kind, then the value from the period test, then restyles the
// "#" marker. The order counts, since the middle part may replace the background chosen by the
// first. A row without class keeps an empty value.
TStyleCelluleServices StyleCelluleCoefficientServices(const TLigneService& ligne, int32_t etatPeriode, bool listeProfesseurs,
                                                      bool jeuxDifferents, const std::string& texteCoefficient,
                                                      const std::string& texteMulti) {
  TStyleCelluleServices s;
  if (ligne.Principale) {
    s.Gras = true;
    s.Texte = clRed;
    s.Fond = FondCoefficientServices(ligne);
  } else if (ligne.CoefficientSousServiceApplicable) {
    s.Liste = true;
  } else {
    s.Fond = COULEUR_CELLULE_SANS_OBJET;
  }
  if (ligne.NombreClasses != 0) {
    // With a period test of 1 the cell stays empty in every list; the teachers side list also
    // drops the list colour and takes a plain background instead.
    if (etatPeriode == 1) {
      if (listeProfesseurs) {
        s.Liste = false;
        s.Fond = ligne.Principale ? COULEUR_LIGNE_INACTIVE : COULEUR_CELLULE_SANS_OBJET;
      }
    } else if (etatPeriode == 0x7FFF) {
      s.Valeur = "#";
    } else if (ligne.Principale || !ligne.CoefficientSousServiceApplicable) {
      s.Valeur = jeuxDifferents ? texteMulti : texteCoefficient;
    } else {
      s.Valeur = ligne.CoefficientSousServiceDivers
                     ? "#"
                     : CoefficientVersChaine(static_cast<TNote>(ligne.CoefficientSousService), false);
    }
  }
  // "#" is an internal marker for differing values, replaced here by "x,xx" in a smaller font
  // without top margin. Testing the value rather than the branch also catches a "#" received
  // through `texteCoefficient` or `texteMulti`.
  if (s.Valeur == "#") {
    s.Valeur = "x,xx";
    s.Taille = 10;
    s.MargeHaut = 0;
  }
  return s;
}

std::string TexteCoefficientPeriodeServices(const TLigneService& ligne, const TCoefficientPeriodeLigne* coefficient) {
  if (!ligne.CoefficientGeneralModifiable || ligne.NombreClasses == 0) return {};
  // 256 is the stored form of 1.00 and stands in for a missing record. Of the negative values, -1
  // becomes "#" and the others, such as -2, fall back to 256 as well.
  const int16_t valeur = coefficient != nullptr ? coefficient->Coefficient : int16_t(256);
  if (valeur == -1) return "#";
  return CoefficientVersChaine(static_cast<TNote>(valeur < 0 ? 256 : valeur), false);
}

// Same choice of background as the coefficient cells, so both columns of a row agree in colour.
TStyleCelluleServices StyleCellulePeriodesActivesServices(const TLigneService& ligne, std::string valeur) {
  TStyleCelluleServices s;
  s.Italique = true;
  s.MargeHaut = 0;
  s.Valeur = std::move(valeur);
  if (ligne.Principale)
    s.Fond = FondCoefficientServices(ligne);
  else if (ligne.CoefficientSousServiceApplicable)
    s.Liste = true;
  else
    s.Fond = COULEUR_CELLULE_SANS_OBJET;
  return s;
}

// ---------------------------------------------------------------- coefficient sets

uint32_t NormaliserPeriodeJeux(uint32_t periode) { return periode <= 6 ? 1 : periode; }

// One column is added to those of the sets. With 1 set and a grid line of 1: 2 columns of 165, a
// list of 2 * 166 + 3 = 335, a height of 2 * 18 + 4 = 40 and a window of 405.
TMiseEnPageJeux MettreEnPageJeux(uint32_t nombreJeux, int32_t ligneGrille) {
  TMiseEnPageJeux m;
  m.Colonnes = int32_t(nombreJeux) + 1;
  m.LargeurColonne = m.Colonnes == 2 ? 165 : m.Colonnes <= 3 ? 110 : 70;
  // Beyond 6 columns the width stops growing at 6 columns of 70, that is 420, and the list
  // scrolls; its height is then a fixed 56 instead of the 40 above.
  if (m.Colonnes > 6) {
    m.LargeurListe = 6 * m.LargeurColonne;
    m.Defilement = true;
    m.HauteurListe = 56;
  } else {
    m.LargeurListe = m.Colonnes * (m.LargeurColonne + ligneGrille) + 3;
    m.HauteurListe = 2 * (HAUTEUR_LIGNE_JEUX + ligneGrille) + 4;
  }
  m.LargeurFenetre = m.LargeurListe + 70;
  return m;
}

void CouleursCelluleJeu(uint16_t coefficientJeu, int16_t coefficientGeneral, TColor& fond, TColor& texte) {
  // Both values are compared as 32-bit integers, so a negative general coefficient never equals a
  // set's: 65535 and -1 stay different.
  const bool egal = int32_t(coefficientJeu) == int32_t(coefficientGeneral);
  fond = egal ? clWhite : COULEUR_LIGNE_PRINCIPALE;
  texte = egal ? clBlack : clRed;
}

// Seeks the first matching record, then reads on until the kind, class or period changes. This
// works because the key sorts by those three before the label, which keeps a class's sets for a
// period side by side. An unopened table or class 0 gives an empty list.
std::vector<uint32_t> ListerJeuxClassePeriode(uint32_t classe, uint32_t periode) {
  std::vector<uint32_t> jeux;
  TTableDomaine& t = TableJeuCoefficient();
  if (t.Xi() == nullptr || classe == 0) return jeux;
  periode = NormaliserPeriodeJeux(periode);
  constexpr int32_t cleClasse = 2;  // kind, class, period, label
  TTableDomaine::TPosition position(t);
  for (uint32_t p = DonnerPositionJeuCoefficient(classe, periode); p <= t.Nombre(); ++p) {
    // A failed positioning ends the list with the sets found so far.
    if (!PositionnerXi(t.Xi(), cleClasse, p)) break;
    const TArticleJeuCoefficient& a = JeuCoefficientCourant();
    if (a.Genre != 0 || a.Classe != classe || a.Periode != periode) break;
    jeux.push_back(t.NumeroCourant());
  }
  return jeux;
}

// Set numbers are places in the list of ListerJeuxClassePeriode, so they can shift when a set is
// added or relabelled. An `n` of 0 or past the end gives 0.
uint32_t DonnerJeuCoefficientColonne(uint32_t classe, uint32_t periode, uint32_t n) {
  const std::vector<uint32_t> jeux = ListerJeuxClassePeriode(classe, periode);
  return n >= 1 && n <= jeux.size() ? jeux[n - 1] : 0;
}

bool JeuxCoefficientsDifferents(uint32_t classe, uint32_t periode, uint32_t service, int16_t general) {
  // The two flags are gathered independently: a set that differs but isn't used, together with
  // another that is used but doesn't differ, still gives true.
  bool different = false, utilise = false;
  TTableDomaine& t = TableJeuCoefficient();
  // The list is complete before the loop starts, so reading other records inside it can't disturb
  // the enumeration. Without sets the loop doesn't run and the result is false.
  for (uint32_t jeu : ListerJeuxClassePeriode(classe, periode)) {
    if (int32_t(DonnerCoefficientDuService(service, jeu, NormaliserPeriodeJeux(periode))) != int32_t(general))
      different = true;
    TTableDomaine::TPosition position(t);
    // The usage test takes no argument and works on the record just read, so the read must come
    // first; if it fails the test is skipped. Once one used set is found, no further record is
    // read.
    if (!utilise && LireArticleXi(t.Xi(), jeu)) utilise = EstJeuCoefficientUtiliseParEleves();
  }
  return different && utilise;
}

}  // namespace korvale
