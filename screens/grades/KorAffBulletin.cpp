/*
 * Builds in memory the report card of a student or of a class for the selected period, then
 * answers the text of each cell from it. ConstruireBulletinEleve and ConstruireBulletinClasse fill
 * a TContenuBulletin in a fixed order: the settings of the card's kind, the school-life counts,
 * the lines with their rows, the general averages, the sorting, the grouping averages and last the
 * text blocks. Rows point to their line by its position in Lignes, so any reordering of the lines
 * must renumber the rows too. Many calculations read the current record of a shared table, so they
 * run inside SurReference on the right student, class or group. The Donner functions come after a
 * build; some go back to the base for labels.
 */
#include "screens/grades/KorAffBulletin.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "database/xi/Xi.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorMention.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationEleveJeuCoefficient.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorDureesSemaines.h"
#include "ui/forms/LiaisonsFiches.h"
#include <cmath>
#include <cstdio>
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/grades/KorAffichageServices.h"
#include "screens/grades/KorParametresBulletins.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// The option byte of number `option` (7 to 35) of a kind.
bool OptionBulletin(const TArticleBulletin& b, int32_t option) { return b.Options7a35[size_t(option - 7)] != 0; }

bool ParametreImpression(const TParametresImpressionServices& p, size_t i) { return p[i] != 0; }

// 10.00 as a grade word: the whole part sits in the high byte, 0x0A being 10, and the fraction in
// the low byte. An optional service earns points only above it.
constexpr TNote kDixPointsBulletin = 0x0A00;

// Orientation item k of the kind is set and the selected period lies in its phase.
bool AfficherPhaseOrientationBulletinDe(const TArticleBulletin& b, int32_t k) {
  // The bounds are tested before k is used as an index, so a number outside 0 to 6 answers false
  // instead of reading past the array.
  if (k < 0 || k >= 7 || b.PhasesOrientation[size_t(k)] == 0) return false;
  // The hook is a replaceable function: while none is installed no orientation item is shown.
  const auto& phase = CrochetsBulletin().EstPeriodeDeLaPhaseOrientation;
  if (!phase) return false;
  // The hook reads the period table's current record: asked on the period the card shows, not on
  // wherever an earlier walk left the table.
  bool dans = false;
  // The comma stores the hook's answer and then returns true to SurReference, so the answer itself
  // is not taken for the walk's result. The item stays hidden unless the lambda ran and the hook
  // said yes.
  TablePeriode().SurReference(PeriodeSelectionnee(), [&] { return dans = phase(k), true; });
  return dans;
}

}  // namespace

// Options 10 to 30 of the kind: the columns, then the school life.
TOptionsPresentationBulletin LireOptionsPresentation(const TArticleBulletin& b) {
  // OptionBulletin takes the option's own number and subtracts 7, the number of the first byte:
  // option 10 is read at index 3 and option 30 at index 23. Use the option numbers here, not array
  // indexes.
  TOptionsPresentationBulletin o;
  o.MoyenneEleve = OptionBulletin(b, 10);
  o.MoyenneClasse = OptionBulletin(b, 11);
  o.MoyennesExtremes = OptionBulletin(b, 12);
  o.Professeurs = OptionBulletin(b, 13);
  o.NombreNotes = OptionBulletin(b, 14);
  o.RappelMoyennes = OptionBulletin(b, 15);
  o.MoyenneAnnuelle = OptionBulletin(b, 16);
  o.Coefficients = OptionBulletin(b, 17);
  o.VolumeHoraire = OptionBulletin(b, 18);
  o.Rang = OptionBulletin(b, 19);
  o.Evolution = OptionBulletin(b, 20);
  // Option 21 is a mode and not a switch, so its byte is read directly and capped at 2: a stored 5
  // is read as 2.
  o.ModeEvolution = std::min<uint8_t>(b.Options7a35[size_t(21 - 7)], 2);
  o.Points = OptionBulletin(b, 22);
  // Two options feed this flag and either is enough. The same holds for the two details below, so
  // the two bytes can no longer be told apart after this point.
  o.AbsencesRetards = OptionBulletin(b, 23) || OptionBulletin(b, 24);
  o.DetailPlacesManquees = OptionBulletin(b, 25) || OptionBulletin(b, 26);
  o.DetailInjustifiees = OptionBulletin(b, 27) || OptionBulletin(b, 28);
  o.Punitions = OptionBulletin(b, 29);
  o.Sanctions = OptionBulletin(b, 30);
  return o;
}

// Trimesters keep their numbers 1 to 3 and semesters become 5 and 6, so that one number tells both
// the division and the place in it. Anything else is 8, including a number outside its division:
// (2, 2) gives 6, (2, 3) gives 8. The value 4 is not produced.
uint8_t CodePeriodeBulletin(uint8_t decoupage, int32_t numero) {
  if (decoupage == 1 && numero >= 1 && numero <= 3) return uint8_t(numero);
  if (decoupage == 2 && numero >= 1 && numero <= 2) return uint8_t(4 + numero);
  return 8;
}

// The set holds one bit per period code: 0x0040 contains code 6 and no other. The bound comes
// first, so a code above 15 answers false without a shift too wide for the type.
bool PeriodeDansEnsemble(uint8_t code, uint16_t ensemble) { return code <= 15 && (ensemble >> code) & 1u; }

// Codes 2, 3 and 6 have an earlier period in their division, and 3 and 6 are the last of theirs.
// The columns that compare with the past or sum up the year depend on this as well as on their
// option, so code 8 gets none of them.
uint32_t CalculerMasqueColonnes(const TOptionsPresentationBulletin& o, const std::array<bool, 3>& appreciations,
                                bool carteEleve, uint8_t code) {
  const bool avecPrecedente = code == 2 || code == 3 || code == 6;
  const bool derniere = code == 3 || code == 6;
  uint32_t m = COL_MATIERE;
  if (o.VolumeHoraire) m |= COL_VOLUME_HORAIRE;
  if (o.Coefficients) m |= COL_COEFF;
  if (o.NombreNotes) m |= COL_NB_DEVOIRS;
  if (o.MoyennesExtremes) m |= COL_MOYENNE_INF | COL_MOYENNE_SUP;
  // A class card leaves here with its own fixed columns, the three distribution columns among
  // them. The rank, evolution, recall, points and appreciation settings below therefore have no
  // effect on it.
  if (!carteEleve) return m | COL_MOYENNE_ELEVE | COL_INF_8 | COL_ENTRE_8_12 | COL_SUP_12 | COL_APPRECIATION_1;
  if (o.Rang) m |= COL_CLASSEMENT;
  if (o.Evolution && avecPrecedente) m |= COL_EVOLUTION;
  if (o.MoyenneAnnuelle && derniere) m |= COL_MOYENNE_ANNUELLE;
  if (o.RappelMoyennes && avecPrecedente) m |= COL_RAPPEL_1;
  // Only the third trimester has two earlier periods. With the recall option on, code 6 gets the
  // first recall column alone and code 3 gets both.
  if (o.RappelMoyennes && code == 3) m |= COL_RAPPEL_2;
  if (o.Points) m |= COL_POINTS;
  if (o.MoyenneEleve) m |= COL_MOYENNE_ELEVE;
  if (o.MoyenneClasse) m |= COL_MOYENNE_CLASSE;
  if (appreciations[0]) m |= COL_APPRECIATION_1;
  if (appreciations[1]) m |= COL_APPRECIATION_2;
  if (appreciations[2]) m |= COL_APPRECIATION_3;
  return m;
}

// ValeurA limits how many sections are looked at, and each of those must also be shown: with
// ValeurA at 2 and sections 1 and 3 shown, the count is 1. CopierRubriquesBulletin applies the
// same two conditions to each column's Active flag, so change both together. The clamp keeps the
// index inside the three sections.
int32_t DonnerNombreColonnesAppreciation(const TArticleBulletin& b) {
  int32_t n = 0;
  for (int32_t i = 0; i < std::clamp(b.ValeurA, 0, 3); ++i) n += b.Sections[size_t(i)].Affichee != 0;
  return n;
}

// Blocks 0 to 2 are the general appreciations; block 7 is the one CopierRubriquesBulletin copies
// as the mention, and it counts here as one more.
int32_t DonnerNombreAppreciationsGenerales(const TArticleBulletin& b) {
  int32_t n = 0;
  for (size_t i = 0; i < 3; ++i) n += b.Blocs[i].Affiche != 0;
  return n + (b.Blocs[7].Affiche != 0);
}

// Blocks 3 to 5 count when they are shown and their set of periods holds the code. This must stay
// the same test as the Active flag of entries 3 to 5 in CopierRubriquesBulletin.
int32_t DonnerNombreCommentairesPeriode(const TArticleBulletin& b, uint8_t code) {
  int32_t n = 0;
  for (size_t i = 3; i < 6; ++i) n += b.Blocs[i].Affiche != 0 && PeriodeDansEnsemble(code, b.Blocs[i].Valeur);
  return n;
}

// All seven items are counted, while ConstruireBlocsOrientation makes blocks for items 1 to 4 only
// and may make several for one item. Do not use this number as the size of BlocsOrientation.
int32_t DonnerNombreRubriquesOrientation(const TArticleBulletin& b) {
  int32_t n = 0;
  for (size_t k = 0; k < 7; ++k) n += AfficherPhaseOrientationBulletinDe(b, int32_t(k));
  return n;
}

bool EstAppreciationCPEAffichee(const TArticleBulletin& b) { return b.Blocs[6].Affiche != 0; }

// The fewer columns share the width, the longer each text may be. ChargerAppreciationsRang cuts
// its texts at this length, and a count of 0 or 1 gives 255.
int32_t DonnerLongueurMaxAppreciation(int32_t colonnesActives) {
  return colonnesActives == 3 ? 180 : colonnesActives == 2 ? 210 : 255;
}

// The bytes are copied as they are, without a bound check, so the target array must be at least as
// long as the stored block.
TParametresImpressionServices ParametresImpressionServices() {
  TParametresImpressionServices p{};
  const auto& bloc = ParametresBase().OptionsContenuBulletin;
  std::copy(std::begin(bloc), std::end(bloc), p.begin());
  return p;
}

// Decides whether a row counts on the student's card. It must pass three tests in turn: there is
// something to show, there is an appreciation or it may be missing, and the coefficient is not
// zero or zero is accepted. The parameters come in pairs, the even or odd neighbour chosen by `s`.
// With one absence as his only mark in a sub-service, a student passes the first test through
// p[1], then needs an appreciation or p[18], and a coefficient or p[16].
bool EstServicePertinentEleve(const TFaitsServiceEleve& f, const TParametresImpressionServices& p, bool sousService,
                              bool toutService) {
  const size_t s = sousService ? 1 : 0;
  // DevoirsNotes also counts marks that are codes, such as an absence. "Nothing graded" here
  // therefore means no mark at all, and a student with codes alone goes on to the per-code
  // parameters below.
  bool t = (ParametreImpression(p, 12 + s) && !f.AvecDevoirs) || (f.AvecDevoirs && f.DevoirsNotes == 0 && (ParametreImpression(p, 10 + s) || toutService)) ||
           f.NotesReelles > 0;
  if (!t)
    t = (ParametreImpression(p, 0 + s) && f.Abs > 0) || (ParametreImpression(p, 2 + s) && f.NNot > 0) || (ParametreImpression(p, 4 + s) && f.Disp > 0) ||
        (ParametreImpression(p, 6 + s) && f.Inap > 0) || (ParametreImpression(p, 8 + s) && f.NRdu > 0);
  // `toutService` makes up for a missing appreciation here, and above for assignments without any
  // mark. It does not lift the coefficient test that follows.
  t = t && (f.AvecAppreciation || ParametreImpression(p, 17 + s) || toutService);
  return t && (f.Coefficient != 0 || ParametreImpression(p, 15 + s));
}

// A sub-service is judged on its assignments alone, or on parameter 13. A main service must in
// addition have a class appreciation, unless parameter 17 accepts it without one.
bool EstServicePertinentClasse(bool avecDevoirs, bool appreciationClasse, const TParametresImpressionServices& p,
                               bool sousService) {
  if (sousService) return ParametreImpression(p, 13) || avecDevoirs;
  return (ParametreImpression(p, 12) || avecDevoirs) && (ParametreImpression(p, 17) || appreciationClasse);
}

uint32_t CalculerPointsService(TNote moyenne, TNote coefficient, bool facultatif) {
  // A code such as an absence goes back unchanged instead of being multiplied; DonnerPointsDetail
  // later shows it as a grade text, and the total leaves it out.
  if (!EstNoteReelle(moyenne)) return moyenne;
  TCumulNotes produit = 0;
  // The product of an optional service stays 0 unless the average is above 10.00. At coefficient
  // 2.00 an average of 12.00 gives 4 points if the service is optional and 24 if it is not, while
  // an optional 9.00 gives 0.
  if (!facultatif) produit = MultiplierNotes(moyenne, coefficient);
  else if (moyenne > kDixPointsBulletin) produit = MultiplierNotes(TNote(moyenne - kDixPointsBulletin), coefficient);
  // To the nearest half point, a quarter going up.
  const uint32_t centiemes = DonnerPartieEntiereCumul(produit) * 100 + DonnerCentiemesCumul(produit);
  // Worked in whole hundredths: 12.25 becomes 1225 + 25 = 1250, which is 25 halves, so 12.50;
  // 12.24 becomes 1249, which is 24 halves, so 12.00. The integer division does the rounding, so
  // the order of the operations matters.
  const uint32_t arrondi = (centiemes + 25) / 50 * 50;
  return ComposerCumulNotes(arrondi / 100, arrondi % 100);
}

// Options are numbered from 1, so setting k - 1 lands in Options[k] and Options[0] stays 0. The
// line's teachers flag, grouping position and number of sub-services must be set before the call,
// since they switch off the options that would have nothing to show: 4, 10, and 9 with 11.
void CopierOptionsServiceBulletin(TLigneBulletin& l, const std::array<uint8_t, 11>& reglages) {
  l.Options.fill(0);
  for (size_t k = 1; k <= 11; ++k) l.Options[k] = reglages[k - 1] != 0 ? 1 : 0;
  if (!l.ProfesseursAffiches) l.Options[4] = 0;
  if (l.PositionRegroupement == 0) l.Options[10] = 0;
  if (l.SousServices <= 0) l.Options[9] = l.Options[11] = 0;
}

// One row for the subject, and one for the teacher when teachers are shown. The teacher's row goes
// away when the teachers differ and option 2 is on, unless option 4 or 6 asks for it.
int32_t LignesTexteRangService(const TLigneBulletin& l) {
  const auto& o = l.Options;
  const bool professeur = l.ProfesseursAffiches && (!l.ProfesseursDifferents || !o[2] || o[4] || o[6]);
  return (professeur ? 1 : 0) + 1;
}

// With option 2 on and differing teachers the result may be 0, when neither the teacher (option 5)
// nor the label (option 8) takes a row. ConstruireLignesBulletin then raises it to at least 1 on a
// line detailed by sub-service.
int32_t LignesTexteRangSousService(const TLigneBulletin& l) {
  const auto& o = l.Options;
  if (o[2] && l.ProfesseursDifferents)
    return (l.ProfesseursAffiches && o[5] && !o[6] && !o[7] ? 1 : 0) + (o[8] ? 1 : 0);
  return (l.ProfesseursAffiches ? 1 : 0) + 1;
}

// Adds up the rows of a whole line with `n` sub-services: the subject, perhaps the main teacher,
// perhaps one row per sub-service, perhaps one per sub-service teacher. With n = 3, teachers shown
// and differing, and options 2, 4, 8 and 9 on, that is 1 + 1 + 3 + 3 = 8.
int32_t DonnerNombreLignesServiceClasse(const TLigneBulletin& l, int32_t n) {
  const auto& o = l.Options;
  const bool d = l.ProfesseursDifferents;
  int32_t lignes = 1;
  if (l.ProfesseursAffiches && !(d && o[2] && !o[4] && !o[6])) ++lignes;
  if (o[2] && !(d && !o[8])) lignes += n;
  if (d && l.ProfesseursAffiches && (o[2] || o[3]) && o[9] && !o[7] && !o[6]) lignes += n;
  return lignes;
}

// Sorts the lines, then replaces the stored group orders by consecutive numbers and the ranks by
// 1, 2, 3 within each group: orders 5, 5, 9 become groups 1, 1, 2 with ranks 1, 2, 1. The service
// number as last key settles ties. Rows refer to lines by position, so once rows exist go through
// OrdonnerLignesBulletin, which moves them along.
void NumeroterLignesBulletin(std::vector<TLigneBulletin>& lignes) {
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneBulletin& a, const TLigneBulletin& b) {
    return std::tie(a.Groupe, a.RangGroupe, a.PositionRegroupement, a.PositionMatiere, a.Service) <
           std::tie(b.Groupe, b.RangGroupe, b.PositionRegroupement, b.PositionMatiere, b.Service);
  });
  uint32_t groupe = 0, rang = 0;
  bool premiere = true;
  uint32_t ordre = 0;
  for (TLigneBulletin& l : lignes) {
    // `premiere` is needed because a first order of 0 would equal the starting value of `ordre`
    // and open no group. `ordre` keeps the stored order, as l.Groupe is overwritten further down
    // and could no longer be compared.
    if (premiere || l.Groupe != ordre) {
      ordre = l.Groupe;
      ++groupe;
      rang = 0;
      premiere = false;
    }
    l.Groupe = groupe;
    l.RangGroupe = ++rang;
  }
}

// The text is first cut to its length limit, counted in bytes, then broken to the width. Without a
// measuring object it stays in one piece. The result has at least one line, even for an empty
// text, so the callers can take its size as a height; a negative limit counts as 0.
std::vector<std::string> LignesAppreciation(const std::string& texte, int32_t longueurMax, IMesureTexteBulletin* mesure,
                                            int32_t largeur) {
  const std::string coupe = texte.substr(0, size_t(std::max(longueurMax, 0)));
  if (mesure == nullptr) return {coupe};
  std::vector<std::string> lignes = mesure->Couper(coupe, largeur);
  if (lignes.empty()) lignes.push_back(std::string());
  return lignes;
}

// Returns the pointer by reference, so a caller sets or clears the shared card by assigning to the
// result. It starts null, and nothing here frees the content it points to.
TContenuBulletin*& ContenuBulletinAffiche() {
  static TContenuBulletin* contenu = nullptr;
  return contenu;
}

// clear() alone keeps the memory reserved; shrink_to_fit() asks for it to be given back. Pointers
// obtained from DetailLigne no longer hold after this. Titles, counts and averages stay in the
// content.
void LibererTablesBulletin(TContenuBulletin& contenu) {
  contenu.Lignes.clear();
  contenu.Lignes.shrink_to_fit();
  contenu.Details.clear();
  contenu.Details.shrink_to_fit();
  contenu.BlocsGeneraux.clear();
  contenu.BlocsGeneraux.shrink_to_fit();
  contenu.BlocsOrientation.clear();
  contenu.BlocsOrientation.shrink_to_fit();
}

namespace {

// The fixed titles of the orientation items (Windows-1252).
const char* const TITRES_ORIENTATION_BULLETIN[7] = {"",
                                           "Demande de la famille",
                                           "Demande de la famille",
                                           "Avis du conseil de classe",
                                           "D\xE9" "cision",
                                           "D\xE9" "cision d\xE9" "finitive",
                                           "Orientation effective"};

}  // namespace

// Copies the titles and flags of the card's kind into the content, for the period `code`. The
// steps after it rely on these flags: the school-life counts on the two detail flags, the column
// mask on the active columns, the blocks on the active entries. It must therefore run before them.
void CopierRubriquesBulletin(const TArticleBulletin& b, uint8_t code, TContenuBulletin& c) {
  const int32_t colonnes = std::clamp(b.ValeurA, 0, 3);
  for (size_t i = 0; i < 3; ++i) {
    c.ColonnesTitres[i].Titre = b.Sections[i].Titre.Lire();
    c.ColonnesTitres[i].Active = int32_t(i) < colonnes && b.Sections[i].Affichee != 0;
  }
  for (size_t i = 0; i < 6; ++i) {
    TEntreeBulletin& e = c.EntreesGenerales[i];
    e.Titre = b.Blocs[i].Texte.Lire();
    e.Periodes = b.Blocs[i].Valeur;
    // Council appreciations as they are; comments only when their set holds the period.
    e.Active = b.Blocs[i].Affiche != 0 && (i < 3 || PeriodeDansEnsemble(code, e.Periodes));
  }
  // The set of periods of this entry and of the mention is stored but not tested: the two depend
  // on their shown flag alone, unlike the comments above and the attestations below.
  c.AppreciationCPE = {b.Blocs[6].Texte.Lire(), b.Blocs[6].Affiche != 0, b.Blocs[6].Valeur};
  c.Mention = {b.Blocs[7].Texte.Lire(), b.Blocs[7].Affiche != 0, b.Blocs[7].Valeur};
  for (size_t k = 0; k < 7; ++k) c.Orientation[k] = {TITRES_ORIENTATION_BULLETIN[k], AfficherPhaseOrientationBulletinDe(b, int32_t(k)), 0};
  const TAttestationBulletin* attestations[3] = {&b.Attestation1, &b.Attestation2, &b.Attestation3};
  for (size_t i = 0; i < 3; ++i) {
    TEntreeBulletin& e = c.Attestations[i];
    e.Periodes = attestations[i]->Valeur;
    e.Active = attestations[i]->Drapeau != 0 && PeriodeDansEnsemble(code, e.Periodes);
    // The title is read only for an active attestation, so an inactive one carries an empty title,
    // whereas the columns and entries above keep theirs even when hidden.
    e.Titre = e.Active ? attestations[i]->Texte.Lire() : std::string();
    // Reset here on purpose: an attestation cannot be changed until DefinirAttestationsModifiables
    // has looked at the right and at the closing of the period.
    c.AttestationsModifiables[i] = false;
  }
  c.ColonnesAppreciation = DonnerNombreColonnesAppreciation(b);
  c.AppreciationsGenerales = DonnerNombreAppreciationsGenerales(b);
  c.Commentaires = DonnerNombreCommentairesPeriode(b, code);
  c.RubriquesOrientation = DonnerNombreRubriquesOrientation(b);
  const TOptionsPresentationBulletin o = LireOptionsPresentation(b);
  c.Options = o;
  c.DetailPlacesManquees = o.DetailPlacesManquees;
  c.DetailInjustifiees = o.DetailInjustifiees;
  c.PointsAffiches = o.Points;
}

// Call it after CopierRubriquesBulletin, which fills Active and resets these flags. Three
// conditions must hold together: the attestation is active, the user has the right, and the period
// is still open. The class card does not make this call, so its attestations stay read-only.
void DefinirAttestationsModifiables(TContenuBulletin& c, bool droit, bool periodeFermee) {
  for (size_t i = 0; i < 3; ++i) c.AttestationsModifiables[i] = c.Attestations[i].Active && droit && !periodeFermee;
}

// Starts from the ordinary copy for code 8, then overwrites what differs on a class card: one
// appreciation column and one general appreciation, with their own titles. The copy has to come
// first, or it would bring the student entries back.
void RubriquesBulletinClasse(TContenuBulletin& c, const TArticleBulletin& b) {
  CopierRubriquesBulletin(b, 8, c);
  c.ColonnesAppreciation = 1;
  c.AppreciationsGenerales = 1;
  c.Commentaires = 0;
  c.RubriquesOrientation = 0;
  c.ColonnesTitres[0] = {Traduire("KorAffBulletinAppreciationsGeneralesClasse"), true, 0};
  for (size_t i = 1; i < 3; ++i) c.ColonnesTitres[i].Active = false;
  c.EntreesGenerales[0] = {Traduire("KorAffBulletinAvisGeneralClasse"), true, 0};
  for (size_t i = 1; i < 6; ++i) c.EntreesGenerales[i].Active = false;
  c.AppreciationCPE.Active = false;
  c.Mention.Active = false;
  // Keeps ConstruireLignesBulletin from working out evolutions, which are measured for a student.
  c.EvolutionDansLignes = false;
}

// ---------------------------------------------------------------- builds over the open base

uint8_t CodePeriodeSelectionBulletin() {
  // Translates the selected period into the code used by the sets and the column mask. Only a
  // selection of kind 2 has a code of its own: slots 1 to 3 are the trimesters, slots 4 and 5 the
  // semesters. Slot 5 becomes semester 2 and so code 6; any other selection gives 8.
  const TDescriptionPeriode& d = DescriptionSelection();
  if (d.Genre != 2) return 8;
  const uint32_t slot = PeriodeSelectionnee();
  if (slot >= 1 && slot <= 3) return CodePeriodeBulletin(1, int32_t(slot));
  if (slot >= 4 && slot <= 5) return CodePeriodeBulletin(2, int32_t(slot - 3));
  return 8;
}

// Answers 0, read by the callers as "no grouping", when there is no service, when the base does
// not serve the category table, or when the service names a category that does not exist.
uint32_t CategorieServiceBulletin(uint32_t service) {
  const TTableDomaine* categories = DonnerTableDomaine(".SRM");
  if (service == 0 || categories == nullptr || categories->Xi() == nullptr) return 0;
  TTableDomaine::TPosition garde(TableService());
  const uint32_t categorie = CopieArticle<TArticleService>(TableService(), service).SRM;
  return categorie != 0 && TableCategorieService().Existe(categorie) ? categorie : 0;
}

namespace {

// The place of a record in key 2 (name or label order) of its table; 0 for none.
uint32_t PositionNomBulletin(const TTableDomaine& table, uint32_t numero) {
  // The starting 0 has a meaning for the callers: a line whose PositionRegroupement is 0 belongs
  // to no grouping and gets neither a grouping label nor a grouping average.
  uint32_t position = 0;
  if (numero != 0 && table.Xi() != nullptr)
    table.SurReference(numero, [&] { return position = DonnerPositionXi(table.Xi(), 2), true; });
  return position;
}

// What the base says of the current student in a service for the selected period.
TFaitsServiceEleve FaitsServiceEleve(uint32_t service, uint32_t eleve, uint32_t classe, bool sousService,
                                     uint32_t jeu) {
  TFaitsServiceEleve f;
  TOptionsDevoirsDuService options;
  // A main service also counts the assignments of its sub-services, while a sub-service counts its
  // own. The same rule gives the `!sous` arguments in ConstruireLignesBulletin.
  options.AvecSousServices = !sousService;
  f.AvecDevoirs = CompterDevoirsServicePeriode(service, options) > 0;
  ParcourirDevoirsDuService(service, options, [&] {
    const uint32_t devoir = TableDevoir().NumeroCourant();
    // Assignments without a mark for the student are passed over. Returning false goes on to the
    // next assignment, which is why the lambda also ends with false.
    if (!EleveADesNotesDuDevoir(eleve) || !RechercherNoteDEleve(devoir, eleve)) return false;
    // Counted before the value is looked at, so codes are included. A code not listed below is
    // counted here and nowhere else.
    ++f.DevoirsNotes;
    const TNote note = TNote(NoteDEleveCourante().Note);
    if (EstNoteReelle(note)) ++f.NotesReelles;
    else if (note == NOTE_ABSENT) ++f.Abs;
    else if (note == NOTE_NON_NOTE) ++f.NNot;
    else if (note == NOTE_DISPENSE) ++f.Disp;
    else if (note == NOTE_INAPTE) ++f.Inap;
    else if (note == NOTE_NON_RENDU) ++f.NRdu;
    return false;
  });
  {
    TTableDomaine::TPosition garde(TableAppreciation());
    // The presence of an appreciation is judged on column 1 alone; texts in columns 2 and 3 do not
    // make the row relevant.
    f.AvecAppreciation = RechercherAppreciationService(service, eleve, 1, PeriodeSelectionnee(), classe);
  }
  // A sub-service weighs in its service by its own coefficient of the period.
  f.Coefficient = sousService ? TNote(DonnerCoefficientSousServiceCourant(service))
                              : DonnerCoefficientDuService(service, jeu, PeriodeSelectionnee());
  return f;
}

// The service's appreciations of the student (or of the class, column 9) laid out in the row.
int32_t ChargerAppreciationsRang(TDetailLigneBulletin& d, const TContenuBulletin& c, const TSourcesBulletin& s) {
  // Fills the row's three texts and returns the height of the tallest, in lines, never less than
  // 1. The column flags and their number must already be in the content, since the maximum length
  // depends on how many columns share the card.
  int32_t lignes = 1;
  const int32_t longueur = DonnerLongueurMaxAppreciation(c.ColonnesAppreciation);
  TTableDomaine::TPosition garde(TableAppreciation());
  for (size_t colonne = 0; colonne < 3; ++colonne) {
    // Cleared before the tests, so an inactive column or a missing appreciation leaves no text
    // from an earlier load.
    d.Textes[colonne].clear();
    if (!c.ColonnesTitres[colonne].Active) continue;
    // For a student, the column number selects the appreciation. For a class the kind is the same
    // whatever the column, which is harmless to the layout since RubriquesBulletinClasse leaves
    // only the first column active.
    const bool trouvee =
        c.Eleve != 0 ? RechercherAppreciationService(d.Service, c.Eleve, int32_t(colonne + 1), PeriodeSelectionnee(), c.Classe)
                     : RechercherAppreciationService(d.Service, 0, GENRE_APPRECIATION_CLASSE, PeriodeSelectionnee(), c.Classe);
    if (!trouvee) continue;
    d.Textes[colonne] = LignesAppreciation(AppreciationCourante().Texte.Lire(), longueur, s.Mesure,
                                           s.LargeursAppreciation[colonne] + 6);
    lignes = std::max(lignes, int32_t(d.Textes[colonne].size()));
  }
  return lignes;
}

// The service whose students a row's class statistics run over: a class part of a group service
// counts its whole group, on the group service, in a period of the base whose relation does not
// keep the reference to the class's own students; any other row its own service.
uint32_t ServiceReferenceClasseBulletin(uint32_t service) {
  const TArticleService a = CopieArticle<TArticleService>(TableService(), service);
  const uint8_t genre = DescriptionSelection().Genre;
  // A service must have both a class and a group to be the class part of a group service; without
  // this test a plain class service would be searched for a reference it does not have.
  if (a.Classe == 0 || a.Groupe == 0 || (genre != 2 && genre != 4)) return service;
  TTableDomaine::TPosition position(TableService());
  // The number is read while the service table still stands on the service that was found, before
  // `position` goes out of scope.
  return PositionnerServiceDeReferenceBulletin(service) ? TableService().NumeroCourant() : service;
}

// The lines and their rows, then each line's text rows.
void ConstruireLignesBulletin(TContenuBulletin& c, const TOptionsPresentationBulletin& o, const TSourcesBulletin& s) {
  // Builds one line per main service, then its rows: the service first, then each sub-service.
  // Lines are created in display order and sorted later by OrdonnerLignesBulletin. The text
  // heights come in a last pass, as they need the number of sub-services and the options of the
  // finished line. Set EvolutionDansLignes and ModeEvolution before the call.
  const bool carteEleve = c.Eleve != 0;
  const bool toutService = TParametresBulletins::Interrupteur(5);
  uint32_t jeu = 0;
  // The coefficient set is read from the current student for the selected period. It stays 0 on a
  // class card, which does not use it.
  if (carteEleve) TableEleve().SurReference(c.Eleve, [&] { return jeu = DonnerJeuCoefficientEleve(PeriodeSelectionnee()), true; });
  // The main services of the card from the ordered services display: the class's on a class
  // card, those the student follows in the class on his.
  std::vector<uint32_t> principaux;
  // This fills the shared services display. The main services are copied from it at once into a
  // local list, so the long loop below does not depend on that shared object.
  RemplirServicesOrdonnes(carteEleve ? GENRE_AFFICHAGE_ELEVES : GENRE_AFFICHAGE_CLASSES,
                          {carteEleve ? c.Eleve : c.Classe}, true, c.Classe);
  for (const TLigneAffichageServices& l : AffichageServices()->Lignes)
    if (l.Genre == 0) principaux.push_back(l.Service);
  // The administration enters with its card right; a teacher the services he teaches.
  const uint32_t professeur = DonnerProfesseurConnecte();
  const bool droitCarte = carteEleve ? AvecDroitSaisieAppBullEleve() : AvecDroitSaisieAppBullClasse(c.Classe);
  for (uint32_t service : principaux) {
    const TArticleService article = CopieArticle<TArticleService>(TableService(), service);
    TLigneBulletin ligne;
    ligne.Service = service;
    // The report-card order: the group order (last without one), the rank in it, the grouping.
    ligne.Groupe = article.Valeur1 != 0 ? article.Valeur1 : 0xFFFFFFFF;
    // A service without a rank counts as first in its group, so it is placed by the grouping and
    // subject positions, the next sort keys.
    ligne.RangGroupe = article.Valeur2 != 0 ? article.Valeur2 : 1;
    if (const uint32_t categorie = CategorieServiceBulletin(service))
      ligne.PositionRegroupement = PositionNomBulletin(TableCategorieService(), categorie);
    ligne.PositionMatiere = PositionNomBulletin(TableMatiere(), article.Matiere);
    ligne.ProfesseursAffiches = o.Professeurs;
    ligne.Facultatif = article.Facultatif != 0;
    ligne.Professeurs.push_back(article.Professeur);
    ligne.SaisieAutorisee = professeur == 0 ? droitCarte : PeutSaisirAppreciationService(service, professeur);
    // Kept as an index and not as a reference, because c.Lignes grows with each service and may
    // move its elements in memory.
    const size_t indiceLigne = c.Lignes.size();
    // The line is copied into the list. Whatever is learnt afterwards (sub-services, other
    // teachers, options) must be written through c.Lignes[indiceLigne], as a change to the local
    // `ligne` would be lost.
    c.Lignes.push_back(ligne);
    // Adds one row, for the service itself or for a sub-service. `place` orders the rows inside
    // the line: the service row is given 0 and a sub-service the position of its label. Student
    // and class cards fill the same fields from different calculations.
    const auto rang = [&](uint32_t s2, bool sous, uint32_t place) {
      TDetailLigneBulletin d;
      d.Ligne = indiceLigne;
      d.Service = s2;
      d.Entree = s2;
      d.Place = place;
      d.PositionLibelle = place;
      d.Professeur = CopieArticle<TArticleService>(TableService(), s2).Professeur;
      if (o.VolumeHoraire) d.Heures = DonnerVolumeHoraireService(s2);
      {
        TOptionsDevoirsDuService options;
        options.AvecSousServices = !sous;
        d.Devoirs = int32_t(CompterDevoirsServicePeriode(s2, options));
      }
      // The class statistics' students (the whole group for a group service's class part).
      const uint32_t reference = carteEleve ? ServiceReferenceClasseBulletin(s2) : s2;
      if (carteEleve) {
        const TFaitsServiceEleve f = FaitsServiceEleve(s2, c.Eleve, c.Classe, sous, jeu);
        // A row judged not relevant is still kept: it is drawn in grey by DonnerCouleurDetailLigne
        // and left out of the points total.
        d.NonPertinent = !EstServicePertinentEleve(f, s.Parametres, sous, toutService);
        d.Notes = f.NotesReelles;
        d.Coefficient = f.Coefficient;
        // These calculations take the student from the student table's current record, so they
        // have to run on his record. The class and group averages below depend on their own tables
        // in the same way.
        TableEleve().SurReference(c.Eleve, [&] {
          d.MoyenneEleve = CalculerMoyennesEleveService(s2, 0, c.Classe, !sous, false).Ponderee;
          if (o.MoyenneAnnuelle || o.RappelMoyennes) {
            // The year's average and the averages of the division's first two periods.
            TListeNotesMoyenne periodes;
            d.MoyenneAnnuelle = CalculerMoyennesAnnuellesEleveService(s2, 0, c.Classe, &periodes).Ponderee;
            // The list may hold fewer than two periods, so each entry is tested before it is read;
            // a missing one leaves the field at its default.
            if (periodes.entrees.size() > 0) d.Periode1 = periodes.entrees[0].note;
            if (periodes.entrees.size() > 1) d.Periode2 = periodes.entrees[1].note;
          }
          return true;
        });
        // A sub-service row has no points of its own: its marks already count in the service's
        // average, and the points are worked out on that.
        d.Points = sous ? NOTE_AUCUNE : CalculerPointsService(d.MoyenneEleve, d.Coefficient, ligne.Facultatif);
        // Skipped when no shown column needs it, as it runs over a whole class or group. The
        // evolution is in the list because DonnerEvolution takes the class average, which
        // therefore has to be ready before the step that follows.
        if (o.MoyenneClasse || o.Rang || o.MoyennesExtremes || c.EvolutionDansLignes) {
          const auto calculer = [&] {
            int32_t r = 0;
            d.MoyenneClasse = (reference == s2 ? CalculerMoyennesClasseService(s2, c.Eleve, &r)
                                               : CalculerMoyennesGroupeService(reference, c.Eleve, &r))
                                  .Ponderee;
            // The rank is 0 when the calculation gives none, a negative result included, and
            // DonnerClassementDetail shows 0 as an empty cell.
            d.Classement = uint32_t(std::max(r, 0));
            return true;
          };
          if (reference == s2) TableClasse().SurReference(c.Classe, calculer);
          else TableGroupe().SurReference(CopieArticle<TArticleService>(TableService(), reference).Groupe, calculer);
        }
        // Only the service row gets its evolution here. For sub-services it waits until the line
        // is known to be detailed by sub-service, in the last pass.
        if (c.EvolutionDansLignes && !sous)
          TableEleve().SurReference(c.Eleve, [&] {
            return d.Evolution = DonnerEvolution(s2, c.Classe, d.MoyenneEleve, 1, c.ModeEvolution, d.MoyenneClasse), true;
          });
      } else {
        TOptionsDevoirsDuService options;
        options.AvecSousServices = !sous;
        const bool devoirs = CompterDevoirsServicePeriode(s2, options) > 0;
        bool appreciation = false;
        {
          TTableDomaine::TPosition garde(TableAppreciation());
          appreciation = RechercherAppreciationService(s2, 0, GENRE_APPRECIATION_CLASSE, PeriodeSelectionnee(), c.Classe);
        }
        d.NonPertinent = !EstServicePertinentClasse(devoirs, appreciation, s.Parametres, sous);
        // On a class card the class average goes into MoyenneEleve, so the same column and the
        // same display function serve both kinds of card.
        TableClasse().SurReference(c.Classe, [&] { return d.MoyenneEleve = CalculerMoyennesClasseService(s2, 0).Ponderee, true; });
        d.Points = NOTE_AUCUNE;
        // The average of every student of the class, for the distribution columns.
        TDateTime debut = 0, fin = 0;
        DonnerDatesPeriodePourClasse(c.Classe, DescriptionSelection(), debut, fin);
        ParcourirElevesDeClasse(c.Classe, true, debut, fin, [&] {
          d.Moyennes.push_back(CalculerMoyennesEleveService(s2, 0, c.Classe, !sous, false).Ponderee);
          // This list runs in step with Moyennes: the same index is the same student.
          // AjouterMoyennesRegroupement pairs them to follow a student from one service to the
          // next, so add to both or to neither.
          d.ElevesMoyennes.push_back(TableEleve().NumeroCourant());
          return false;
        });
      }
      const TExtremesMoyennes extremes = DonnerExtremesMoyennesService(reference);
      d.MoyenneInf = extremes.Minimum.Ponderee;
      d.MoyenneSup = extremes.Maximum.Ponderee;
      c.Details.push_back(d);
    };
    rang(service, false, 0);
    int32_t sousServices = 0;
    std::vector<uint32_t> sous;
    // The sub-services are listed first and their rows built afterwards, because `rang` itself
    // reads the service table that this walk is moving through.
    ParcourirSousServices(service, true, DescriptionSelection(), [&] { return sous.push_back(TableService().NumeroCourant()), false; });
    for (uint32_t ss : sous) {
      const TArticleService a = CopieArticle<TArticleService>(TableService(), ss);
      rang(ss, true, PositionNomBulletin(TableSousMatiere(), a.Matiere));
      // A sub-service row stays out of the line when its service row is out.
      TDetailLigneBulletin& d = c.Details.back();
      // Finds the line's service row by counting back from the new row over the sub-service rows
      // already added. If the line began at index 0 and two sub-services are done, the size is 4
      // and the index 4 - 1 - 2 - 1 = 0. `sousServices` must therefore be raised after this step.
      d.NonPertinent = d.NonPertinent || c.Details[c.Details.size() - 1 - size_t(sousServices) - 1].NonPertinent;
      ++sousServices;
      TLigneBulletin& l = c.Lignes[indiceLigne];
      // A teacher is listed once, the main one first: teachers 4, 4, 7, 7 leave the list 4, 7. The
      // line counts as having differing teachers as soon as one differs from the first.
      if (a.Professeur != l.Professeurs.front() &&
          std::find(l.Professeurs.begin(), l.Professeurs.end(), a.Professeur) == l.Professeurs.end()) {
        l.ProfesseursDifferents = true;
        l.Professeurs.push_back(a.Professeur);
      }
    }
    // Set before the options are copied, since CopierOptionsServiceBulletin switches off options 9
    // and 11 on a line without sub-services.
    c.Lignes[indiceLigne].SousServices = sousServices;
    CopierOptionsServiceBulletin(c.Lignes[indiceLigne],
                                 {article.Reglage10, article.Reglage11, article.Reglage12, article.Reglage13,
                                  article.Reglage14, article.Reglage15, article.Reglage16, article.Reglage17,
                                  article.Reglage18, article.Reglage19, article.Reglage20});
  }
  // Rows in key 2 order: line, then place (the service row first).
  std::stable_sort(c.Details.begin(), c.Details.end(), [](const TDetailLigneBulletin& a, const TDetailLigneBulletin& b) {
    // DetailLigne numbers a line's rows in this order, so index 0 means the service row as long as
    // its place sorts first.
    return std::tie(a.Ligne, a.Place) < std::tie(b.Ligne, b.Place);
  });
  // Text rows: with appreciations per sub-service, each row's own (its appreciations may need
  // more), summed; otherwise the line's count, or more for the appreciations of its service row.
  for (size_t i = 0; i < c.Lignes.size(); ++i) {
    TLigneBulletin& l = c.Lignes[i];
    const bool detaillee = EstLigneDetailleeParSousService(l);
    l.LignesTexte = 0;
    for (TDetailLigneBulletin& d : c.Details) {
      if (d.Ligne != i) continue;
      d.LignesTexte = d.Place == 0 ? LignesTexteRangService(l) : LignesTexteRangSousService(l);
      if (detaillee) {
        // The row is as high as the greater of its label and its appreciations. This also lifts a
        // count of 0 from LignesTexteRangSousService to at least 1.
        d.LignesTexte = std::max(d.LignesTexte, ChargerAppreciationsRang(d, c, s));
        l.LignesTexte += d.LignesTexte;
        if (d.Place != 0 && carteEleve && c.EvolutionDansLignes)
          TableEleve().SurReference(c.Eleve, [&] {
            return d.Evolution = DonnerEvolution(d.Service, c.Classe, d.MoyenneEleve, 1, c.ModeEvolution, d.MoyenneClasse), true;
          });
      } else if (d.Place == 0) {
        const int32_t total = DonnerNombreLignesServiceClasse(l, l.SousServices);
        // On a line that is not detailed, only the service row loads its appreciations, and they
        // share the height of the whole line. The texts of its sub-service rows stay empty.
        l.LignesTexte = std::max(total, ChargerAppreciationsRang(d, c, s));
      }
    }
  }
}

// The weights of the student average, period 1 and period 2 in a grouping's annual value: the
// class's coefficients of the period slots of its division (the third trimester's, or the second
// semester's, for the current average; no period 2 in semesters), 1.00 each outside them.
std::array<TNote, 3> CoefficientsAnnuelsRegroupement(uint32_t classe) {
  const uint32_t slot = PeriodeSelectionnee();
  const auto valeur = [&](uint32_t periode) { return TNote(DonnerValeurPeriodeDeClasse(classe, periode)); };
  // The order is current, first, second, as in `valeurs` of AjouterMoyennesRegroupement, which
  // pairs the two arrays by index.
  if (slot >= 1 && slot <= 3) return {valeur(3), valeur(1), valeur(2)};
  // The 0 removes the missing second period: AjouterMoyennesRegroupement does not add a value
  // whose weight is 0.
  if (slot == 4 || slot == 5) return {valeur(5), valeur(4), 0};
  return {NOTE_UN, NOTE_UN, NOTE_UN};
}

// The school-life range of the class for the selected period: from the day after the council of
// the previous period of the division (the period's start for the first) to the period's
// council; false when a bound is missing.
bool BornesVieScolaireBulletin(uint32_t classe, double& debut, double& fin) {
  const uint32_t slot = PeriodeSelectionnee();
  fin = DonnerDatePeriodeDeClasse(classe, slot);
  const bool premiere = slot == 1 || slot == 4;
  // The + 1 avoids counting the day of the previous council twice, as that day already ends the
  // earlier range. Slot 3, for example, starts the day after the council of slot 2, while slots 1
  // and 4 open their division and take the period's own start.
  debut = premiere ? DescriptionSelection().Debut : DonnerDatePeriodeDeClasse(classe, slot - 1) + 1;
  return debut > 0 && fin > 0;
}

// The six school-life counts of the card over the class's school-life range of the period: the
// current student's for a student card, the sums over the class's students of the range for a
// class card (the class table on the card's class).
void CompterVieScolaire(TContenuBulletin& c, const TOptionsPresentationBulletin& o) {
  // Everything is set to 0 first, so leaving early, because no option needs the counts or a date
  // is missing, gives a card without absences and not old figures.
  c.DemiJourneesAbsence = c.DemiJourneesInjustifiees = 0;
  c.Retards = c.PlacesManquees = c.Punitions = c.Sanctions = 0;
  if (!o.AbsencesRetards && !o.Punitions && !o.Sanctions) return;
  double debut = 0, fin = 0;
  if (!BornesVieScolaireBulletin(c.Classe, debut, fin)) return;
  const bool classe = c.Eleve == 0;
  // One body for both cards: the lambda runs on the class's record or on the student's, and each
  // count picks the matching function. The two detail flags must have been copied from the card's
  // kind before, as they decide what is counted.
  auto compter = [&] {
    const auto absences = [&](bool reglees) {
      return classe ? CalculerAbsencesPeriodeClasse(reglees, debut, fin) : CalculerAbsencesPeriode(reglees, debut, fin);
    };
    c.DemiJourneesAbsence = absences(false);
    if (c.DetailInjustifiees) {
      // The count with `reglees` set is taken away from the count of all absences: 6 half-days of
      // which 4.5 are settled leave 1.5. A negative difference is brought back to 0.
      const float injustifiees = c.DemiJourneesAbsence - absences(true);
      c.DemiJourneesInjustifiees = injustifiees > 0 ? injustifiees : 0;
    }
    c.Retards = classe ? CompterRetardsPeriodeClasse(debut, fin) : CompterRetardsPeriode(debut, fin);
    if (c.DetailPlacesManquees)
      c.PlacesManquees = classe ? CompterPlacesManqueesPeriodeClasse(debut, fin) : CompterPlacesManqueesPeriode(debut, fin);
    c.Punitions = int32_t(classe ? CompterPunitionsClasseEntreDates(debut, fin) : CompterPunitionsEleveEntreDates(debut, fin));
    c.Sanctions = int32_t(classe ? CompterSanctionsClasseEntreDates(debut, fin) : CompterSanctionsEleveEntreDates(debut, fin));
    return true;
  };
  if (classe)
    TableClasse().SurReference(c.Classe, compter);
  else
    TableEleve().SurReference(c.Eleve, compter);
}

// A connected teacher who is not a principal teacher of the class sees only the appreciations of
// the services he teaches.
bool RestreintPourConnecte(uint32_t classe) {
  // 0 means that no teacher is connected, and then nothing is restricted.
  // DonnerLigneAppreciationService applies the restriction, service by service.
  const uint32_t professeur = DonnerProfesseurConnecte();
  return professeur != 0 && !EstProfesseurPrincipalDeClasse(professeur, classe);
}

}  // namespace

// ---------------------------------------------------------------- blocks

namespace {

// A null text gives one empty line, so an empty block keeps the height of one row. The height is
// lines times row height plus a fixed 4: 3 lines of 14 make 46. Texts are cut at 255 before they
// are broken.
void MesurerBloc(std::vector<std::string>& lignes, int32_t& hauteur, const std::string* texte, int32_t largeur,
                 const TSourcesBulletin& s) {
  lignes = texte != nullptr ? LignesAppreciation(*texte, 255, s.Mesure, largeur + 6) : std::vector<std::string>{""};
  hauteur = int32_t(lignes.size()) * s.HauteurLigne + 4;
}

}  // namespace

void ChargerAppreciationGenerale(TBlocAppreciationGenerale& bloc, int32_t genre, const TContenuBulletin& c,
                                 const TSourcesBulletin& s) {
  // Set to 0 first so that a block can be loaded again after a change: if no appreciation is
  // found, the old record number must not remain.
  bloc.Appreciation = 0;
  std::string texte;
  if (TableAppreciation().Xi() != nullptr) {
    TTableDomaine::TPosition garde(TableAppreciation());
    if (RechercherAppreciationGenerale(c.Eleve, genre, c.Classe, PeriodeSelectionnee())) {
      bloc.Appreciation = TableAppreciation().NumeroCourant();
      texte = AppreciationCourante().Texte.Lire();
    }
  }
  // The record number decides, not the text: an appreciation found with an empty text is still
  // measured as a text, and a missing one passes null.
  MesurerBloc(bloc.Lignes, bloc.Hauteur, bloc.Appreciation != 0 ? &texte : nullptr, s.LargeurBlocs, s);
}

// Here the block's Appreciation field holds the number of the mention and not of an appreciation.
// The mention is reached through the relation between the student and the period; a class card, a
// missing relation or a number without a record leaves the block empty.
void ChargerMention(TBlocAppreciationGenerale& bloc, const TContenuBulletin& c, const TSourcesBulletin& s) {
  bloc.Appreciation = 0;
  bloc.LibelleMention.clear();
  if (c.Eleve != 0 && TableRelationPeriodeEleve().Xi() != nullptr && TableMention().Xi() != nullptr) {
    TTableDomaine::TPosition garde(TableRelationPeriodeEleve()), gardeMention(TableMention());
    if (PositionnerRelationPeriodeEleveSurElevePeriode(c.Eleve, PeriodeSelectionnee())) {
      const uint32_t mention = RelationPeriodeEleveCourante().Mention;
      if (mention != 0 && TableMention().Existe(mention)) {
        bloc.Appreciation = mention;
        bloc.LibelleMention = CopieArticle<TArticleMention>(TableMention(), mention).Libelle.Lire();
      }
    }
  }
  MesurerBloc(bloc.Lignes, bloc.Hauteur, bloc.Appreciation != 0 ? &bloc.LibelleMention : nullptr, s.LargeurBlocs, s);
}

void ConstruireBlocsOrientation(TContenuBulletin& c, const TSourcesBulletin& s) {
  c.BlocsOrientation.clear();
  if (c.Eleve == 0) return;
  const bool avecTable = TableOrientationEleve().Xi() != nullptr;
  for (uint8_t genre = 1; genre <= 4; ++genre) {
    if (!c.Orientation[genre].Active) continue;
    // Kinds 1 and 2 have four ranks and kinds 3 and 4 one, so a card has at most 10 blocks. A
    // block is added even when no wish is found, with Voeu at 0 and one empty line, so that the
    // empty places appear too.
    for (int32_t rang = 1; rang <= (genre <= 2 ? 4 : 1); ++rang) {
      TBlocOrientation bloc;
      bloc.Genre = genre;
      bloc.Rang = rang;
      std::string texte;
      if (avecTable) {
        TTableDomaine::TPosition garde(TableOrientationEleve());
        if (RechercherOrientationEleve(c.Eleve, rang, genre)) {
          bloc.Voeu = TableOrientationEleve().NumeroCourant();
          // The comment is a long text kept in another record. Without a reference to one, the
          // text stays empty though the block has its wish.
          if (OrientationEleveCourante().Commentaire != 0) LireTexteLong(OrientationEleveCourante().Commentaire, texte);
        }
      }
      MesurerBloc(bloc.Lignes, bloc.Hauteur, bloc.Voeu != 0 ? &texte : nullptr, s.LargeurOrientation, s);
      c.BlocsOrientation.push_back(std::move(bloc));
    }
  }
}

// Rebuilds the blocks in display order: kinds 1 to 3, the mention (kind 8), the comments 4 to 6,
// then kind 7. The entry flags must be final, and the orientation blocks are rebuilt at the end.
void ConstruireBlocsGeneraux(TContenuBulletin& c, const TSourcesBulletin& s, bool saisie) {
  c.BlocsGeneraux.clear();
  int32_t ordre = 0;
  const auto ajouter = [&](int32_t genre, bool active, bool saisissable) {
    // Raised before the test, so a hidden block leaves a gap and each kind keeps its order number.
    // If only kind 1 and the mention are active, they get 1 and 4.
    ++ordre;
    if (!active) return;
    TBlocAppreciationGenerale bloc;
    bloc.Ordre = ordre;
    bloc.Genre = genre;
    bloc.Saisissable = saisissable;
    if (genre == 8) ChargerMention(bloc, c, s);
    else ChargerAppreciationGenerale(bloc, genre, c, s);
    c.BlocsGeneraux.push_back(std::move(bloc));
  };
  for (int32_t genre = 1; genre <= 3; ++genre) ajouter(genre, c.EntreesGenerales[size_t(genre - 1)].Active, saisie);
  ajouter(8, c.Mention.Active, saisie);
  for (int32_t genre = 4; genre <= 6; ++genre) ajouter(genre, c.EntreesGenerales[size_t(genre - 1)].Active, saisie);
  // This block does not follow `saisie`: it can be filled in whenever no teacher is connected.
  ajouter(7, c.AppreciationCPE.Active, DonnerProfesseurConnecte() == 0);
  ConstruireBlocsOrientation(c, s);
}

// Both tables are needed for a card, so the two builds test this before touching anything else and
// return false without them.
bool TablesBulletinServies() {
  return DonnerTableDomaine(".BUL") != nullptr && DonnerTableDomaine(".APS") != nullptr;
}

bool ConstruireBulletinEleve(TContenuBulletin& c, uint32_t Eleve, uint32_t Classe, const TSourcesBulletin& s) {
  // The whole content is replaced, so pointers and indexes taken from an earlier card no longer
  // hold, even if the build then fails.
  c = TContenuBulletin{};
  if (!TablesBulletinServies()) return false;
  TTableDomaine::TPosition pClasse(TableClasse()), pEleve(TableEleve()), pBulletin(TableBulletin()),
      pService(TableService());
  uint32_t bulletin = 0;
  TableClasse().SurReference(Classe, [&] { return bulletin = DonnerBulletinPeriodeDeClasseCourante(PeriodeSelectionnee()), true; });
  // A class without a report-card kind for the period gives false and an empty content, unlike the
  // class card, which is built from a blank kind.
  if (bulletin == 0 || !TableBulletin().Existe(bulletin)) return false;
  const TArticleBulletin b = CopieArticle<TArticleBulletin>(TableBulletin(), bulletin);
  const TOptionsPresentationBulletin o = LireOptionsPresentation(b);
  const uint8_t code = CodePeriodeSelectionBulletin();
  c.Classe = Classe;
  c.Eleve = Eleve;
  // The next steps read what this one writes: the detail flags for the school life, the active
  // columns for the mask, the active attestations for the rights. Keep it first.
  CopierRubriquesBulletin(b, code, c);
  CompterVieScolaire(c, o);
  c.MasqueColonnes = CalculerMasqueColonnes(
      o, {c.ColonnesTitres[0].Active, c.ColonnesTitres[1].Active, c.ColonnesTitres[2].Active}, true, code);
  c.Restreint = RestreintPourConnecte(Classe);
  DefinirAttestationsModifiables(c, AvecDroitModifFicheEleve(),
                                 DonnerClotureAppreciationsPeriodeDeClasse(PeriodeSelectionnee(), Classe) != 0);
  // Both must be set before the lines are built, since the rows read them to work out their
  // evolution.
  c.EvolutionDansLignes = o.Evolution;
  c.ModeEvolution = o.ModeEvolution;
  ConstruireLignesBulletin(c, o, s);
  TableEleve().SurReference(Eleve, [&] {
    TListeNotesMoyenne periodes;
    c.MoyenneGeneraleAnnuelle = CalculerMoyennesGeneralesAnnuellesEleve(0, Classe, &periodes).Ponderee;
    // At most two earlier periods are kept, even if the list is longer; a missing one leaves its
    // default value.
    for (size_t i = 0; i < 2 && i < periodes.entrees.size(); ++i) c.MoyennesPrecedentes[i] = periodes.entrees[i].note;
    c.MoyenneGenerale = CalculerMoyennesGeneralesEleve(0, Classe).Ponderee;
    return true;
  });
  TableClasse().SurReference(Classe, [&] {
    int32_t rang = 0;
    // The class average is asked with the student's number, so the same pass also gives his rank.
    // A negative rank is stored as 0, which DonnerClassementGeneral shows as nothing.
    c.MoyenneGeneraleClasse = CalculerMoyennesGeneralesClasse(0, Eleve, &rang).Ponderee;
    c.Rang = uint32_t(std::max(rang, 0));
    return true;
  });
  if (c.EvolutionDansLignes) {
    // Against the first period in the second trimester or semester, else against the second.
    const uint32_t slot = PeriodeSelectionnee();
    // Slots 2 and 5 are the second period of their division and have the first one before them;
    // the third trimester looks at the second.
    const TNote precedente = slot == 2 || slot == 5 ? c.MoyennesPrecedentes[0] : c.MoyennesPrecedentes[1];
    c.EvolutionGenerale = DonnerEvolutionDeClasse(Classe, c.MoyenneGenerale, precedente, c.ModeEvolution,
                                                  c.MoyenneGeneraleClasse);
  }
  c.TotalPoints = 0;
  if (c.PointsAffiches)
    for (const TDetailLigneBulletin& d : c.Details)
      if (!d.NonPertinent && d.Place == 0 && EstPointsReels(d.Points)) c.TotalPoints = AjouterCumuls(c.TotalPoints, d.Points);
  // The order matters: the grouping averages look for the lines of a group side by side and
  // compare the new group numbers, so the lines must be sorted and numbered first.
  OrdonnerLignesBulletin(c);
  AjouterMoyennesRegroupement(c, CoefficientsAnnuelsRegroupement(Classe));
  ConstruireBlocsGeneraux(c, s, DonnerProfesseurConnecte() == 0);
  return true;
}

bool ConstruireBulletinClasse(TContenuBulletin& c, uint32_t Classe, const TSourcesBulletin& s) {
  c = TContenuBulletin{};
  if (!TablesBulletinServies()) return false;
  TTableDomaine::TPosition pClasse(TableClasse()), pBulletin(TableBulletin()), pService(TableService());
  const uint32_t bulletin = DonnerBulletinDeClasse(Classe);
  // A class without a kind gets a blank one, with all options off. The card is still built, and
  // the final false tells the caller that no kind was found.
  TArticleBulletin b{};
  if (bulletin != 0) b = CopieArticle<TArticleBulletin>(TableBulletin(), bulletin);
  const TOptionsPresentationBulletin o = LireOptionsPresentation(b);
  c.Classe = Classe;
  c.Eleve = 0;
  RubriquesBulletinClasse(c, b);
  CompterVieScolaire(c, o);
  c.MasqueColonnes = CalculerMasqueColonnes(o, {true, false, false}, false, CodePeriodeSelectionBulletin());
  c.Restreint = RestreintPourConnecte(Classe);
  ConstruireLignesBulletin(c, o, s);
  // As on the rows, the class's own average takes the place of the student's. The class average
  // beside it is then set to no grade.
  TableClasse().SurReference(Classe, [&] { return c.MoyenneGenerale = CalculerMoyennesGeneralesClasse(0, 0).Ponderee, true; });
  c.MoyenneGeneraleClasse = NOTE_AUCUNE;
  OrdonnerLignesBulletin(c);
  AjouterMoyennesRegroupement(c, CoefficientsAnnuelsRegroupement(Classe));
  ConstruireBlocsGeneraux(c, s, DonnerProfesseurConnecte() == 0);
  return bulletin != 0;
}

void OrdonnerLignesBulletin(TContenuBulletin& c) {
  // Lines are told apart by their service (one line per main service).
  std::vector<uint32_t> services;
  for (const TLigneBulletin& l : c.Lignes) services.push_back(l.Service);
  NumeroterLignesBulletin(c.Lignes);
  std::vector<size_t> nouvelle(services.size(), 0);
  for (size_t n = 0; n < c.Lignes.size(); ++n)
    for (size_t a = 0; a < services.size(); ++a)
      if (services[a] == c.Lignes[n].Service) nouvelle[a] = n;
  for (TDetailLigneBulletin& d : c.Details)
    if (d.Ligne < nouvelle.size()) d.Ligne = nouvelle[d.Ligne];
  std::stable_sort(c.Details.begin(), c.Details.end(), [](const TDetailLigneBulletin& a, const TDetailLigneBulletin& b) {
    return std::tie(a.Ligne, a.Place) < std::tie(b.Ligne, b.Place);
  });
}

int32_t DonnerNombreLignesGroupe(const TContenuBulletin& c, size_t ligne, size_t* premiere) {
  if (ligne >= c.Lignes.size()) return 0;
  const uint32_t groupe = c.Lignes[ligne].Groupe;
  size_t debut = ligne;
  while (debut > 0 && c.Lignes[debut - 1].Groupe == groupe) --debut;
  size_t fin = ligne + 1;
  while (fin < c.Lignes.size() && c.Lignes[fin].Groupe == groupe) ++fin;
  if (premiere != nullptr) *premiere = debut;
  return int32_t(fin - debut);
}

// A grouping row is recognised by its two marks together: entry 0 and place 0xFFFFFFFF. The
// pointer is into c.Details and holds until that list changes.
const TDetailLigneBulletin* DetailMoyenneRegroupement(const TContenuBulletin& c, size_t ligne) {
  for (const TDetailLigneBulletin& d : c.Details)
    if (d.Ligne == ligne && d.Entree == 0 && d.Place == 0xFFFFFFFF) return &d;
  return nullptr;
}

bool ExisteMoyenneRegroupement(const TContenuBulletin& c, size_t ligne) {
  return DetailMoyenneRegroupement(c, ligne) != nullptr;
}

namespace {

// The average of a list of (value, coefficient) pairs; an optional service's value is a bonus
// (only what lies above 10.00 counts), as in the general average.
struct TMoyenneRegroupement {
  TListeNotesMoyenne Liste;
  TMoyenneRegroupement() { InitialiserListeNotesMoyenne(Liste); }
  void Ajouter(TNote note, TNote coefficient, bool facultatif) {
    // The `facultatif` flag is what turns the value into a bonus. The scale is given as 20, since
    // these values are averages and not raw marks.
    AjouterNoteListeNotesMoyenne(note, coefficient, false, facultatif, false, NOTE_VINGT, false, Liste);
  }
  TNote Moyenne() const { return CalculerMoyenne(Liste, true, NOTE_UN, NOTE_UN, 0); }
};

// The weighted average of the student averages of the service rows of line `ligne`'s group.
TNote MoyenneEleveGroupe(const TContenuBulletin& c, size_t ligne) {
  // Worked out from the group's service rows and not read from the grouping row, so it also
  // answers for a line that carries no such row.
  size_t premiere = 0;
  const int32_t n = DonnerNombreLignesGroupe(c, ligne, &premiere);
  TMoyenneRegroupement m;
  for (size_t i = premiere; i < premiere + size_t(n); ++i)
    if (const TDetailLigneBulletin* d = DetailLigne(c, i, 0)) m.Ajouter(d->MoyenneEleve, d->Coefficient, c.Lignes[i].Facultatif);
  return m.Moyenne();
}

}  // namespace

// Adds one average row per group for which a line has option 1 and a grouping. Needs the lines
// sorted and numbered by OrdonnerLignesBulletin. Each column is the weighted average of the same
// column in the group's service rows; sub-service rows are left out, as their service already
// includes them.
void AjouterMoyennesRegroupement(TContenuBulletin& c, const std::array<TNote, 3>& coefficientsAnnuels) {
  for (size_t i = 0; i < c.Lignes.size(); ++i) {
    TLigneBulletin& l = c.Lignes[i];
    if (l.Options[1] == 0 || l.PositionRegroupement == 0) continue;
    // One row per group: its first line with the option owns it.
    bool existe = false;
    // Looks among the rows already added for one of the same group, so a second line of the group
    // with the option adds nothing.
    for (const TDetailLigneBulletin& d : c.Details)
      if (d.Entree == 0 && d.Place == 0xFFFFFFFF && d.Regroupement == l.Groupe) existe = true;
    if (existe) continue;
    size_t premiere = 0;
    const int32_t n = DonnerNombreLignesGroupe(c, i, &premiere);
    TMoyenneRegroupement eleve, classe, inf, sup, p1, p2, annuelle;
    TDetailLigneBulletin r;
    r.Ligne = i;
    r.Entree = 0;
    r.Place = 0xFFFFFFFF;
    r.Regroupement = l.Groupe;
    r.PositionLibelle = l.PositionRegroupement;
    r.LignesTexte = 1;
    r.Points = NOTE_AUCUNE;
    // The line's own service is kept so that the row can still be traced to a service, while
    // Entree stays 0 to mark that it stands for none.
    r.Service = l.Service;
    uint32_t coefficients = 0;
    // Each student's average over the group, in the order the students first come.
    std::vector<std::pair<uint32_t, TMoyenneRegroupement>> parEleve;
    for (size_t k = premiere; k < premiere + size_t(n); ++k) {
      const TDetailLigneBulletin* d = DetailLigne(c, k, 0);
      if (d == nullptr) continue;
      const bool f = c.Lignes[k].Facultatif;
      for (size_t e = 0; e < d->Moyennes.size() && e < d->ElevesMoyennes.size(); ++e) {
        // Students are matched by number and not by position, as two services need not list the
        // same students in the same order. A student met for the first time gets his own running
        // average.
        auto it = std::find_if(parEleve.begin(), parEleve.end(),
                               [&](const auto& p) { return p.first == d->ElevesMoyennes[e]; });
        if (it == parEleve.end()) it = parEleve.insert(parEleve.end(), {d->ElevesMoyennes[e], {}});
        it->second.Ajouter(d->Moyennes[e], d->Coefficient, f);
      }
      eleve.Ajouter(d->MoyenneEleve, d->Coefficient, f);
      classe.Ajouter(d->MoyenneClasse, d->Coefficient, f);
      inf.Ajouter(d->MoyenneInf, d->Coefficient, f);
      sup.Ajouter(d->MoyenneSup, d->Coefficient, f);
      p1.Ajouter(d->Periode1, d->Coefficient, f);
      p2.Ajouter(d->Periode2, d->Coefficient, f);
      coefficients += d->Coefficient;
      r.Notes += d->Notes;
      r.Devoirs += d->Devoirs;
    }
    r.MoyenneEleve = eleve.Moyenne();
    r.MoyenneClasse = classe.Moyenne();
    r.MoyenneInf = inf.Moyenne();
    r.MoyenneSup = sup.Moyenne();
    r.Periode1 = p1.Moyenne();
    r.Periode2 = p2.Moyenne();
    const std::array<TNote, 3> valeurs{r.MoyenneEleve, r.Periode1, r.Periode2};
    for (size_t k = 0; k < 3; ++k)
      if (coefficientsAnnuels[k] != 0) annuelle.Ajouter(valeurs[k], coefficientsAnnuels[k], false);
    r.MoyenneAnnuelle = annuelle.Moyenne();
    for (const auto& [numero, moyenne] : parEleve) {
      r.Moyennes.push_back(moyenne.Moyenne());
      r.ElevesMoyennes.push_back(numero);
    }
    // The sum is kept in 32 bits and capped, because a coefficient field holds 16 bits and a
    // larger sum would wrap round to a small value.
    r.Coefficient = TNote(std::min<uint32_t>(coefficients, 0xFFFF));
    // May move the rows in memory, so the DetailLigne pointers used in the loop above must not be
    // used after this.
    c.Details.push_back(r);
    l.AvecMoyenneRegroupement = 1;
    // The band of the grouping takes one text row more on this line; DonnerRangeeDetail shifts the
    // other rows by the same amount.
    l.LignesTexte += 1;
  }
  // The new rows were added at the end. Sorting puts each back with its line, after the
  // sub-services because of its very high place.
  std::stable_sort(c.Details.begin(), c.Details.end(), [](const TDetailLigneBulletin& a, const TDetailLigneBulletin& b) {
    return std::tie(a.Ligne, a.Place) < std::tie(b.Ligne, b.Place);
  });
}

// ---------------------------------------------------------------- cell texts

namespace {

constexpr TNote kDixPointsTexte = 0x0A00;

std::string Note(TNote n) { return TexteBaseVersEcran(NoteVersChaine(n, false, false)); }

// An optional line whose service-row value is a grade word not above 10.00 (codes are large
// unsigned words, so they never are).
bool SousDixFacultatif(const TContenuBulletin& c, size_t ligne, TNote TDetailLigneBulletin::*valeur) {
  if (ligne >= c.Lignes.size() || !c.Lignes[ligne].Facultatif) return false;
  // The service row is tested whichever row is being shown, so a sub-service follows the fate of
  // its service. The limit is included: exactly 10.00 earns nothing and counts as under.
  const TDetailLigneBulletin* service = DetailLigne(c, ligne, 0);
  return service != nullptr && service->*valeur <= kDixPointsTexte;
}

// Rule A: parentheses on the service row, nothing on the sub-service rows.
std::string RegleA(const TContenuBulletin& c, size_t ligne, int32_t indice, TNote TDetailLigneBulletin::*valeur) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr) return {};
  // For an optional service with 8.00, the service row shows the average in parentheses and its
  // sub-services show nothing; with 12.00, each row shows its own value as usual.
  if (!SousDixFacultatif(c, ligne, valeur)) return Note(d->*valeur);
  return indice == 0 ? "(" + Note(d->*valeur) + ")" : std::string();
}

// Rule B: nothing on any row while the student's own average is under the rule.
std::string RegleB(const TContenuBulletin& c, size_t ligne, int32_t indice, TNote TDetailLigneBulletin::*valeur) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  // The test is on the student's average and not on the column shown: a class average of 13.00
  // stays hidden when the student has 8.00 in an optional service.
  if (d == nullptr || SousDixFacultatif(c, ligne, &TDetailLigneBulletin::MoyenneEleve)) return {};
  return Note(d->*valeur);
}

// snprintf may write a dot, which is replaced by the separator in use: 12.5 shows as 12,5 where
// that is a comma. The size given to snprintf keeps the text inside the buffer.
std::string UnDecimal(double v) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.1f", v);
  std::string t = texte;
  for (char& ch : t)
    if (ch == '.') ch = SeparateurDecimalParDefaut();
  return t;
}

// Half-days rounded to the nearest whole number, ties to even.
int32_t DemiJourneesArrondies(float x) { return int32_t(std::nearbyint(double(x))); }

// Without a label the answer is the bare number, 0 included. With one, zero has a sentence of its
// own instead of a number.
std::string Compteur(int32_t n, bool avecLibelle, const char* cleNombre, const char* defautNombre, const char* cleAucun,
                     const char* defautAucun) {
  if (n == 0) return avecLibelle ? TraduireCleOuDefaut(cleAucun, defautAucun) : "0";
  return (avecLibelle ? TraduireCleOuDefaut(cleNombre, defautNombre) : std::string()) + std::to_string(n);
}

}  // namespace

// Finds the row number `indice` of a line, in the order of Details: 0 is the service, then the
// sub-services. The grouping row is not counted and has its own special index. Other negative
// numbers and numbers past the end give null, and the cell functions rely on that to show an empty
// cell.
const TDetailLigneBulletin* DetailLigne(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  if (indice == DETAIL_REGROUPEMENT) return DetailMoyenneRegroupement(c, ligne);
  if (indice < 0) return nullptr;
  int32_t rang = 0;
  for (const TDetailLigneBulletin& d : c.Details) {
    if (d.Ligne != ligne || d.Place == 0xFFFFFFFF) continue;
    if (rang++ == indice) return &d;
  }
  return nullptr;
}

// Counts by asking for one row after another until none is left, so the grouping row is not
// included.
int32_t DonnerNombreDetailsLigne(const TContenuBulletin& c, size_t ligne) {
  int32_t n = 0;
  while (DetailLigne(c, ligne, n) != nullptr) ++n;
  return n;
}

// Gives the text row on which a detail starts inside its line. The grouping band, if any, takes
// row 0 and pushes the rest down by one.
int32_t DonnerRangeeDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  if (ligne >= c.Lignes.size()) return 0;
  const TLigneBulletin& l = c.Lignes[ligne];
  const int32_t bande = ExisteMoyenneRegroupement(c, ligne) ? 1 : 0;
  if (indice <= 0) return bande;
  // Not detailed: the subject takes one row, the teachers one more if shown, then each sub-service
  // one. With a band and teachers, sub-service 2 starts at 1 + 2 + 2 - 1 = 4.
  if (!EstLigneDetailleeParSousService(l)) return bande + (l.ProfesseursAffiches ? 2 : 1) + indice - 1;
  int32_t rangee = bande;
  for (int32_t i = 0; i < indice; ++i)
    if (const TDetailLigneBulletin* d = DetailLigne(c, ligne, i)) rangee += std::max(d->LignesTexte, 1);
  return rangee;
}

// The reverse of DonnerRangeeDetail, for finding what lies under a given text row. The grouping
// band and a bad line answer -1, and a line that is not detailed belongs wholly to its service
// row. Otherwise the search goes from the last detail up: with starts 0, 2 and 5, row 4 belongs to
// detail 1.
int32_t DonnerDetailDeRangee(const TContenuBulletin& c, size_t ligne, int32_t rangee) {
  if (ligne >= c.Lignes.size()) return -1;
  if (ExisteMoyenneRegroupement(c, ligne) && rangee < 1) return -1;
  if (!EstLigneDetailleeParSousService(c.Lignes[ligne])) return 0;
  const int32_t nombre = DonnerNombreDetailsLigne(c, ligne);
  for (int32_t i = nombre - 1; i > 0; --i)
    if (rangee >= DonnerRangeeDetail(c, ligne, i)) return i;
  return 0;
}

uint32_t DonnerCouleurDetailLigne(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  return d != nullptr && d->NonPertinent ? 0x00808080u : 0x00000000u;
}

std::string DonnerLibelleDetailLigne(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr) return {};
  if (indice == 0) return DonnerLibelleMatiereLigne(c, ligne, false);
  TTableDomaine::TPosition ps(TableService()), psm(TableSousMatiere());
  // On a sub-service, the Matiere field is a number in the sub-subject table, not in the subject
  // table used for the service row.
  const uint32_t sousMatiere = CopieArticle<TArticleService>(TableService(), d->Service).Matiere;
  if (sousMatiere == 0 || !TableSousMatiere().Existe(sousMatiere)) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleSousMatiere>(TableSousMatiere(), sousMatiere).Nom.Lire());
}

std::string DonnerLibelleMatiereLigne(const TContenuBulletin& c, size_t ligne, bool Long) {
  if (ligne >= c.Lignes.size()) return {};
  TTableDomaine::TPosition ps(TableService()), pm(TableMatiere());
  const uint32_t matiere = CopieArticle<TArticleService>(TableService(), c.Lignes[ligne].Service).Matiere;
  if (matiere == 0 || !TableMatiere().Existe(matiere)) return {};
  const TArticleMatiere m = CopieArticle<TArticleMatiere>(TableMatiere(), matiere);
  std::string libelleLong = m.LibelleLong.Lire();
  // A long label made of spaces alone counts as empty, and the ordinary label is then used even if
  // the long one was asked for.
  const bool longVide = libelleLong.find_first_not_of(' ') == std::string::npos;
  return TexteBaseVersEcran(Long && !longVide ? libelleLong : m.Libelle.Lire());
}

std::string DonnerVolumeHoraireDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  // Heures is filled only when the hours option is on, so 0 means either no hours or hours not
  // asked for; both give an empty cell.
  if (d == nullptr || d->Heures == 0) return {};
  std::string texte;
  NombrePlacesVersTexteDuree(d->Heures, texte);
  return TexteBaseVersEcran(texte);
}

std::string DonnerMoyenneEleveDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  return RegleA(c, ligne, indice, &TDetailLigneBulletin::MoyenneEleve);
}
std::string DonnerRappelMoyenneDetail(const TContenuBulletin& c, size_t ligne, int32_t indice, int32_t Periode) {
  // Any value other than 1 is taken as the second period, so the caller has to keep to 1 and 2.
  return RegleA(c, ligne, indice, Periode == 1 ? &TDetailLigneBulletin::Periode1 : &TDetailLigneBulletin::Periode2);
}
std::string DonnerMoyenneAnnuelleDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  return RegleA(c, ligne, indice, &TDetailLigneBulletin::MoyenneAnnuelle);
}
std::string DonnerMoyenneClasseDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  return RegleB(c, ligne, indice, &TDetailLigneBulletin::MoyenneClasse);
}
std::string DonnerMoyenneInfDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  return RegleB(c, ligne, indice, &TDetailLigneBulletin::MoyenneInf);
}
std::string DonnerMoyenneSupDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  return RegleB(c, ligne, indice, &TDetailLigneBulletin::MoyenneSup);
}

std::string DonnerPointsDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr) return {};
  // The field holds either a sum of points or a grade code. Real points are shown with one
  // decimal, which is exact as they were rounded to halves; a code fits in a grade word and is
  // shown as a grade.
  if (EstPointsReels(d->Points)) return UnDecimal(CumulVersReel(d->Points));
  return Note(TNote(d->Points));
}

std::string DonnerEvolutionDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr) return {};
  switch (d->Evolution) {
    case 1: return "+";
    case 2: return "=";
    case 3: return "-";
    default: return {};
  }
}

std::string DonnerCoefficientDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  return d == nullptr ? std::string() : CoefficientVersChaine(d->Coefficient, false);
}

std::string DonnerNombreNotesDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr || d->Devoirs == 0) return {};
  // A class card has no student's marks to compare with and shows the number of assignments alone.
  // On a student's card, 3 marks out of 5 assignments give 3/5.
  if (c.Eleve == 0) return std::to_string(d->Devoirs);
  return std::to_string(d->Notes) + "/" + std::to_string(d->Devoirs);
}

std::string DonnerClassementDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  return d == nullptr || d->Classement == 0 ? std::string() : std::to_string(d->Classement);
}

int32_t DonnerNombreMoyennesEntre(const TContenuBulletin& c, size_t ligne, int32_t indice, uint16_t Min, uint16_t Max) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr) return 0;
  int32_t n = 0;
  // Codes are left out first, since as plain numbers they could fall between the limits. Both
  // limits are included, so two ranges that share a limit would count the same average twice. The
  // list is filled on class cards and on their grouping rows.
  for (TNote m : d->Moyennes)
    if (EstNoteReelle(m) && m >= Min && m <= Max) ++n;
  return n;
}

std::string DonnerProfesseurDetail(const TContenuBulletin& c, size_t ligne, int32_t indice) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr || d->Professeur == 0) return {};
  std::string texte;
  TableProfesseur().SurReference(d->Professeur, [&] {
    std::string civilite = DonnerCiviliteProfesseur();
    // The title with its space is cut at 21 bytes and the whole name at 51. The cuts come before
    // the conversion for the screen, while the text is still in the base's encoding.
    if (!civilite.empty()) texte = (civilite + " ").substr(0, 21);
    texte = (texte + ProfesseurCourant().Nom.Lire()).substr(0, 51);
    return true;
  });
  return TexteBaseVersEcran(texte);
}

std::string DonnerProfesseursLigne(const TContenuBulletin& c, size_t ligne) {
  if (ligne >= c.Lignes.size()) return {};
  std::vector<std::pair<uint32_t, uint32_t>> ordre;  // (name order, record)
  for (uint32_t p : c.Lignes[ligne].Professeurs)
    if (p != 0 && std::none_of(ordre.begin(), ordre.end(), [p](const auto& e) { return e.second == p; }))
      ordre.emplace_back(PositionNomBulletin(TableProfesseur(), p), p);
  std::sort(ordre.begin(), ordre.end());
  std::string texte;
  for (const auto& e : ordre) texte += DonnerCiviliteNomProfesseurDeReference(e.second, true, false) + " ";
  return TexteBaseVersEcran(texte);
}

// Columns are numbered from 1 here and from 0 in the array, as in DonnerLigneAppreciationService.
std::string DonnerTitreColonneAppreciation(int32_t Colonne, const TContenuBulletin& c) {
  if (Colonne < 1 || Colonne > 3) return {};
  return TexteBaseVersEcran(c.ColonnesTitres[size_t(Colonne - 1)].Titre);
}

std::string DonnerTexteMoyenneRegroupement(const TContenuBulletin& c, size_t ligne, uint8_t Masque) {
  if (ligne >= c.Lignes.size() || c.Lignes[ligne].PositionRegroupement == 0) return {};
  const uint32_t categorie = CategorieServiceBulletin(c.Lignes[ligne].Service);
  if (categorie == 0) return {};
  std::string texte;
  {
    TTableDomaine::TPosition garde(TableCategorieService());
    texte = TexteBaseVersEcran(CopieArticle<TArticleCategorieService>(TableCategorieService(), categorie).Libelle.Lire());
  }
  // The label comes with the average only when option 10 and the mask share a bit.
  // CopierOptionsServiceBulletin has already switched that option off on lines without a grouping.
  if ((c.Lignes[ligne].Options[10] & Masque) != 0) texte += " " + Note(MoyenneEleveGroupe(c, ligne));
  return texte;
}

std::string DonnerLigneAppreciationService(const TContenuBulletin& c, size_t ligne, int32_t indice, int32_t Colonne,
                                           int32_t Ligne) {
  const TDetailLigneBulletin* d = DetailLigne(c, ligne, indice);
  if (d == nullptr || Colonne < 1 || Colonne > 3 || Ligne < 1) return {};
  const std::vector<std::string>& lignes = d->Textes[size_t(Colonne - 1)];
  // Shorter texts than the row's height are normal, since the height follows the tallest column;
  // the lines beyond the end are simply empty.
  if (size_t(Ligne) > lignes.size()) return {};
  std::string texte = lignes[size_t(Ligne - 1)];
  const uint32_t professeur = DonnerProfesseurConnecte();
  // A restricted teacher sees stars for a service he does not teach, as many as the text has
  // bytes. The replacement happens at display time, so the content itself still holds the real
  // text.
  if (c.Restreint && professeur != 0 && !EstProfesseurDuService(professeur, d->Service))
    texte.assign(texte.size(), '*');
  return TexteBaseVersEcran(texte);
}

std::string DonnerLigneAppreciationGenerale(const TBlocAppreciationGenerale& bloc, int32_t Ligne) {
  if (Ligne < 1 || size_t(Ligne) > bloc.Lignes.size()) return {};
  return TexteBaseVersEcran(bloc.Lignes[size_t(Ligne - 1)]);
}

namespace {

// The wish of an orientation block, read when the base serves its table.
std::optional<TArticleOrientationEleve> VoeuBloc(const TBlocOrientation& b) {
  // Works on a copy, so the callers do not depend on where the table stands. No wish, no table or
  // a missing record all give an empty optional, which the label functions show as an empty text.
  TTableDomaine* t = DonnerTableDomaine(".ORE");
  if (b.Voeu == 0 || t == nullptr || !t->Existe(b.Voeu)) return std::nullopt;
  return CopieArticle<TArticleOrientationEleve>(*t, b.Voeu);
}

}  // namespace

std::string DonnerLibelleOrientationBloc(const TBlocOrientation& bloc) {
  const auto v = VoeuBloc(bloc);
  TTableDomaine* t = DonnerTableDomaine(".ORI");
  // Each link is tested before the next is followed: the wish, its orientation number, the table,
  // then the record. DonnerLibelleSpecialiteBloc does the same with its own table.
  if (!v || v->Orientation == 0 || t == nullptr || !t->Existe(v->Orientation)) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleOrientation>(*t, v->Orientation).Libelle.Lire());
}

std::string DonnerLibelleSpecialiteBloc(const TBlocOrientation& bloc) {
  const auto v = VoeuBloc(bloc);
  TTableDomaine* t = DonnerTableDomaine(".SPE");
  if (!v || v->Specialite == 0 || t == nullptr || !t->Existe(v->Specialite)) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleSpecialite>(*t, v->Specialite).Libelle.Lire());
}

std::string DonnerLibelleOptionBloc(const TBlocOrientation& bloc) {
  const auto v = VoeuBloc(bloc);
  if (!v || v->Option == 0 || DonnerTableDomaine(".OPT") == nullptr) return {};
  return TexteBaseVersEcran(DonnerLibelleOptionOrientation(v->Option));
}

std::string DonnerLigneOrientation(const TBlocOrientation& bloc, int32_t Ligne) {
  if (Ligne < 1 || size_t(Ligne) > bloc.Lignes.size()) return {};
  return TexteBaseVersEcran(bloc.Lignes[size_t(Ligne - 1)]);
}

std::string DonnerAvisOrientationBloc(const TBlocOrientation& bloc, bool Long) {
  const auto v = VoeuBloc(bloc);
  if (!v) return {};
  std::string texte;
  if (Long) DonnerLibelleAvis(v->Avis, texte);
  else DonnerLibelleCourtAvis(v->Avis, texte);
  return TexteBaseVersEcran(texte);
}

std::string DonnerMoyenneGenerale(const TContenuBulletin& c) { return Note(c.MoyenneGenerale); }
std::string DonnerMoyenneGeneraleAnnuelle(const TContenuBulletin& c) { return Note(c.MoyenneGeneraleAnnuelle); }
std::string DonnerMoyenneGeneraleClasse(const TContenuBulletin& c) { return Note(c.MoyenneGeneraleClasse); }
std::string DonnerRappelMoyenneGenerale(int32_t Periode, const TContenuBulletin& c) {
  // Only two earlier periods are kept, so any number other than 1 or 2 gives an empty text instead
  // of reading outside the array.
  if (Periode < 1 || Periode > 2) return {};
  return Note(c.MoyennesPrecedentes[size_t(Periode - 1)]);
}

std::string DonnerClassementGeneral(const TContenuBulletin& c) {
  if (c.Rang == 0) return {};
  // The French ordinal: 1er for the first, then 2ème, 3ème and so on.
  return std::to_string(c.Rang) + (c.Rang == 1 ? "er" : "ème");
}

std::string DonnerEvolutionGenerale(const TContenuBulletin& c) {
  switch (c.EvolutionGenerale) {
    case 1: return "+";
    case 2: return "=";
    case 3: return "-";
    default: return {};
  }
}

std::string DonnerTotalPoints(const TContenuBulletin& c) {
  // A total of 0 is shown as nothing, which also covers cards where the points are not asked for.
  return c.TotalPoints == 0 ? std::string() : UnDecimal(CumulVersReel(c.TotalPoints));
}

std::string DonnerTexteAbsences(const TContenuBulletin& c, bool AvecLibelle) {
  const float x = c.DemiJourneesAbsence;
  if (x == 0) return AvecLibelle ? TraduireCleOuDefaut("KorAffBulletinAucuneAbsence", "Aucune absence") : "0";
  int32_t n = DemiJourneesArrondies(x);
  // Rounding goes to the nearest even number on a tie, so 0.5 would give 0; it is raised to 1 so
  // that an existing absence does not read as none. For comparison, 2.5 shows 2 and 3.5 shows 4.
  if (n == 0) n = 1;
  std::string texte = AvecLibelle ? TraduireCleOuDefaut("KorAffBulletinAbsence", "Absences : ") : std::string();
  texte += std::to_string(n) + "  ";
  texte += n == 1 ? TraduireCleOuDefaut("KorAffBulletinlDemiJournée", "demi-journée") : TraduireCleOuDefaut("KorAffBulletinlDemiJournées", "demi-journées");
  return texte;
}

// Gives the end of the sentence begun by DonnerTexteAbsences, hence the space at the start of each
// text. Empty when the detail is off or there is no absence.
std::string DonnerTexteAbsencesInjustifiees(const TContenuBulletin& c) {
  const float x = c.DemiJourneesAbsence;
  if (!c.DetailInjustifiees || !(x > 0)) return {};
  const int32_t u = DemiJourneesArrondies(c.DemiJourneesInjustifiees);
  // Nothing unjustified after rounding: all the absences are called justified, in the plural from
  // 2.
  if (u <= 0) {
    const int32_t tout = DemiJourneesArrondies(x);
    return tout >= 2 ? " justifiées" : tout == 1 ? " justifiée" : "";
  }
  // The two figures are equal when nothing was subtracted, so all the absences are unjustified and
  // no number is needed. Otherwise the share is given: 6 half-days with 2 unjustified end in "dont
  // 2 sont injustifiées".
  if (c.DemiJourneesInjustifiees == x) return u >= 2 ? " injustifiées" : " injustifiée";
  return " dont " + std::to_string(u) + (u >= 2 ? " sont injustifiées" : " est injustifiée");
}

std::string DonnerTexteHeuresManquees(const TContenuBulletin& c) {
  if (!c.DetailPlacesManquees || c.PlacesManquees == 0) return {};
  std::string texte;
  NombrePlacesVersTexteDuree(c.PlacesManquees, texte);
  return TexteBaseVersEcran(texte);
}

std::string DonnerTexteRetards(const TContenuBulletin& c, bool AvecLibelle) {
  return Compteur(c.Retards, AvecLibelle, "KorAffBulletinNombreRetards", "Retards : ", "KorAffBulletinAucunRetard",
                  "Aucun retard");
}
std::string DonnerTextePunitions(const TContenuBulletin& c, bool AvecLibelle) {
  return Compteur(c.Punitions, AvecLibelle, "KorAffBulletinNombrePunitions", "Punitions : ",
                  "KorAffBulletinAucunePunition", "Aucune punition");
}
std::string DonnerTexteSanctions(const TContenuBulletin& c, bool AvecLibelle) {
  return Compteur(c.Sanctions, AvecLibelle, "KorAffBulletinNombreSanctions", "Sanctions : ",
                  "KorAffBulletinAucuneSanction", "Aucune sanction");
}

}  // namespace korvale
