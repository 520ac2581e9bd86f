/*
 * Keeps the sanctions of the students in table ".SAN": their layout in files and memory, the
 * requests that change them, and the questions and texts answered from them. Many routines work on
 * the table's current sanction, so a caller positions it first; a routine whose callees may move
 * that position notes the record number and reads it again. Creating a sanction or moving its
 * start passes through `MettreAJourExclusionDefinitive`, which aligns the end and the student's
 * leaving date for a definitive exclusion. Full deletion and depersonalisation first remove the
 * dossier elements hanging on the sanction. After a load, old files are brought up to date and old
 * sanctions are offered for depersonalisation.
 */
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/MotifsCommuns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "domain/orders/KorOrdresSanction.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveScolarite.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// Reference fields hold a record number of the table named by the extension, 0 for none; the code
// below tests them against 0 throughout. A field added here also needs a place in
// `PLACES_SANCTION`, taken from its padding if the file record is to stay at 328 bytes.
#define CHAMPS_SANCTION(X)                                                                                     \
  X(Ident, champ::Valeur) X(DateSanction, champ::Valeur) X(NumeroObjetDossier, champ::Reference(".ODO").Effacer())       \
  X(NumeroNatureSanction, champ::Reference(".NAS").Effacer()) X(NumeroEleve, champ::Reference(".ELE").Effacer())                    \
  X(NumeroAgent, champ::Reference(".AGE").Effacer()) X(DateDebut, champ::Valeur) X(DateFin, champ::Valeur)               \
  X(Commentaire, champ::Texte) X(DureeSanction, champ::Valeur) X(GenreDureeSanction, champ::Valeur)            \
  X(DemiJourneeDebut, champ::Valeur) X(NumeroLettreType, champ::Reference(".LTY").Effacer())                             \
  X(NumeroSMSType, champ::Reference(".STY").Effacer()) X(CourrierEnvoye, champ::Valeur) X(SMSEnvoye, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSanction, TArticleSanction, CHAMPS_SANCTION)
#undef CHAMPS_SANCTION

namespace {
namespace CSN = ChampSanction;
using TASN = TArticleSanction;
// Numbered from the position key, which is key 2 (`.ClePosition`) and comes first in
// `CLES_SANCTION`: the second entry there is key 3, the third key 4. Reordering that list without
// changing these numbers would make the walks by student use the wrong key.
constexpr int32_t CLE_SANCTION_ELEVE_DATE = 3, CLE_SANCTION_ELEVE_NATURE = 4;
// The operation part of the request codes; `CodeRequete` joins it to the table's family. The
// `_LISTE` forms act on a list of sanctions, and the type lists still record each change under the
// code of the single form.
constexpr uint16_t OPS_NATURE = 0x0203, OPS_DATE = 0x0204, OPS_AGENT = 0x0205, OPS_DEBUT = 0x0206, OPS_FIN = 0x0207,
                   OPS_COMMENTAIRE = 0x0209, OPS_COURRIER = 0x020A, OPS_COURRIER_LISTE = 0x020B, OPS_SMS = 0x020C,
                   OPS_SMS_LISTE = 0x020D, OPS_LETTRE_TYPE = 0x020E, OPS_LETTRE_TYPE_LISTE = 0x020F, OPS_SMS_TYPE_LISTE = 0x0210,
                   OPS_OBJET = 0x0211, OPS_SMS_TYPE = 0x0212, OPS_DUREE = 0x0215, OPS_GENRE_DUREE = 0x0216,
                   OPS_DEMI_JOURNEE = 0x0217, OPS_DEPERSONNALISER = 0x0213, OPS_DEPERSONNALISER_LISTE = 0x0214, OPS_SUPPRIMER_TABLEAU = 0x0302, OPS_SANS_ELEMENTS = 0x0303;

// A duration of the old files, kept in a record of its own that sanctions named. `NombreJours` and
// `Genre` are what `CompleterSanctionAvant9` copies into the sanction.
#define CHAMPS_DUREE_SANCTION(X) \
  X(Ident, champ::Valeur) X(NombreJours, champ::Valeur) X(Genre, champ::Valeur) X(Autre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampDureeSanction, TArticleDureeSanction, CHAMPS_DUREE_SANCTION)
#undef CHAMPS_DUREE_SANCTION
inline constexpr TDispositionFichier DISPOSITIONS_DUREE_SANCTION[] = {{.Taille = 16}};
// Declared up to version 9.0 only, so that the durations of older files can still be read; from
// 9.0 on, a sanction carries its own duration.
inline constexpr TDescriptionTable DESCRIPTION_DUREE_SANCTION = {.Extension = ".DSA",
                                                                 .Nom = "DUREESANCTION",
                                                                 .TailleMemoire = sizeof(TArticleDureeSanction),
                                                                 .Champs = ChampDureeSanction::CHAMPS,
                                                                 .Dispositions = DISPOSITIONS_DUREE_SANCTION,
                                                                 .Jusqua = {9, 0, 0, 0},
                                                                 .Forme = TFormeDeclaration::Classe,
                                                                 .Classe = "TNetDureeSanction"};
static_assert(EstDescriptionValide(DESCRIPTION_DUREE_SANCTION));

// A sanction of a file before 9.0: its duration from the record of ".DSA" it names (0 days when
// there is none); no starting half-day.
bool CompleterSanctionAvant9(const uint8_t* fichier, uint8_t* memoire) {
  TASN& a = *reinterpret_cast<TASN*>(memoire);
  // The defaults come first because each early return below keeps the sanction as it then stands:
  // 0 days, starting in the morning.
  a.DureeSanction = 0;
  a.GenreDureeSanction = GDS_Jours;
  a.DemiJourneeDebut = 0;
  const TTableDomaine* durees = DonnerTableDomaine(".DSA");
  if (durees == nullptr || durees->Xi() == nullptr) return true;
  // Offset 48 is the second padding of `PLACES_SANCTION_8`: 4 skipped bytes, the ident (4), the
  // date (8), four references (16), then start and end (16) make 48. The file names the duration
  // by ident, which is turned into a record number here, so ".DSA" has to be read before the
  // sanctions.
  const uint32_t duree = DonnerReferenceIdentFichier(".DSA", int32_t(octets_le::LireU32(fichier + 48)));
  if (duree == 0) return true;
  const auto d = CopieArticle<TArticleDureeSanction>(*durees, duree);
  a.DureeSanction = float(d.NombreJours);
  a.GenreDureeSanction = uint8_t(d.Genre);
  return true;
}

// The first four bytes of a file record hold nothing that is read.
inline constexpr TPlaceFichier PLACES_SANCTION_8[] = {
    Bourrage(4), {CSN::Ident}, {CSN::DateSanction}, {CSN::NumeroObjetDossier}, {CSN::NumeroNatureSanction},
    {CSN::NumeroEleve}, {CSN::NumeroAgent}, {CSN::DateDebut}, {CSN::DateFin}, Bourrage(4), {CSN::Commentaire},
    {CSN::NumeroLettreType}, {CSN::NumeroSMSType}, {CSN::CourrierEnvoye}, {CSN::SMSEnvoye}, Bourrage(2)};
// The layout from 9.0 on. The first 48 bytes match the old one; the duration, its unit and the
// starting half-day now follow the comment, and the reference to ".DSA" is gone. The paddings
// count towards the 328 bytes of the record.
inline constexpr TPlaceFichier PLACES_SANCTION[] = {
    Bourrage(4), {CSN::Ident}, {CSN::DateSanction}, {CSN::NumeroObjetDossier}, {CSN::NumeroNatureSanction},
    {CSN::NumeroEleve}, {CSN::NumeroAgent}, {CSN::DateDebut}, {CSN::DateFin}, {CSN::Commentaire}, {CSN::DureeSanction},
    {CSN::GenreDureeSanction}, {CSN::DemiJourneeDebut}, Bourrage(2), {CSN::NumeroLettreType}, {CSN::NumeroSMSType},
    {CSN::CourrierEnvoye}, {CSN::SMSEnvoye}, Bourrage(6)};
// Tried by file version: below 9.0 the 320-byte record is read, then completed from ".DSA";
// otherwise the 328-byte one, which holds everything itself.
inline constexpr TDispositionFichier DISPOSITIONS_SANCTION[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 320, .Places = PLACES_SANCTION_8, .Completer = CompleterSanctionAvant9},
    {.Taille = 328, .Places = PLACES_SANCTION}};

// After the position come student then date, which gives a student's sanctions in date order, and
// student then nature. Both start with the student, so neither helps to find the sanctions of a
// nature or a subject across all students.
inline constexpr TCleTable CLES_SANCTION[] = {
    {false, {KORVALE_SEGMENT(TASN, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TASN, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(TASN, DateSanction, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TASN, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(TASN, NumeroNatureSanction, ComparerCardinaux)}}};

// The requests that write one field and nothing else. A change with consequences (start date,
// dossier subject) or with its own rule for unknown idents (letter and SMS types) has a handler in
// `REQUETES_SANCTION` instead.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_SANCTION[] = {
    {OPS_NATURE, CSN::NumeroNatureSanction},
    {OPS_DATE, CSN::DateSanction},
    {OPS_AGENT, CSN::NumeroAgent},
    {OPS_FIN, CSN::DateFin},
    {OPS_COMMENTAIRE, CSN::Commentaire},
    {OPS_COURRIER, CSN::CourrierEnvoye},
    {OPS_COURRIER_LISTE, CSN::CourrierEnvoye, true, true},
    {OPS_SMS, CSN::SMSEnvoye},
    {OPS_SMS_LISTE, CSN::SMSEnvoye, true, true}};

// 0x020E / 0x0212: an unknown ident sets none and answers not found.
template <const char* EXTENSION, uint32_t TASN::*CHAMP, uint16_t OPERATION>
bool ModifierTypeCourrierSanctionRecu(TContexteRequete& r) {
  // The request carries an ident and the field holds a record number, hence the conversion. The
  // write comes before the test: ident 0 clears the type and succeeds, while an ident that finds
  // nothing clears it too but answers false.
  const uint32_t type = ReferenceTypeCourrier(EXTENSION, r.U32(0));
  return EcrireReferenceServie(TableSanction(), CHAMP, type, OPERATION) && (r.U32(0) == 0 || type != 0);
}
// 0x020F / 0x0210: the type (its ident in the parameter, 0 none) given to each listed sanction,
// each change under the single form's code; an unknown type changes nothing.
template <const char* EXTENSION, uint32_t TASN::*CHAMP, uint16_t OPERATION>
bool ModifierTypeCourrierSanctionsRecu(TContexteRequete& r) {
  const uint32_t type = ReferenceTypeCourrier(EXTENSION, r.Parametre());
  // Tested before the list is touched, unlike the single form, which clears the field and then
  // answers false.
  if (r.Parametre() != 0 && type == 0) return false;
  r.Table().TraiterListe(r.Liste(), OPERATION, [type] { return EcrireReferenceServie(TableSanction(), CHAMP, type, OPERATION); });
  return true;
}

// Takes the dossier elements along with each sanction, through `SupprimerSanction`;
// `SupprimerSanctionsTableau`, despite its similar name, leaves them.
bool SupprimerSanctionsTableauRecu(TContexteRequete& r) {
  r.Table().SupprimerListeAvec(r.Liste(), SupprimerSanction);
  return true;
}

inline constexpr TChampRequete LU_REFERENCE_OBJET[] = {lu::Reference(".ODO")};
// The requests that need more than a field write. Creation by default makes nothing and answers
// true. A dossier subject whose ident is not 0 but finds no record is refused before any change,
// whereas ident 0 removes the subject. The two single deletions differ in whether the dossier
// elements go too.
inline constexpr TRequeteTable REQUETES_SANCTION[] = {
    {OP_CREER_PAR_DEFAUT, {}, [](TContexteRequete&) { return true; }},
    {OP_CREER, lu::UN_ARTICLE, CreerArticleRecu<TASN, CreerSanction>},
    {OPS_DEBUT, lu::UN_REEL, [](TContexteRequete& r) { return ModifierDateDebutSanction(r.Reel(0)); },
     TFormeRequete::Parametre},
    {OPS_OBJET, LU_REFERENCE_OBJET,
     [](TContexteRequete& r) { return (r.Ident(0) == 0 || r.Reference(0) != 0) && ModifierObjetDossierSanction(r.Reference(0)); },
     TFormeRequete::Parametre},
    {OPS_LETTRE_TYPE, lu::UN_ENTIER, ModifierTypeCourrierSanctionRecu<LETTRES_TYPES, &TASN::NumeroLettreType, OPS_LETTRE_TYPE>,
     TFormeRequete::Parametre},
    {OPS_SMS_TYPE, lu::UN_ENTIER, ModifierTypeCourrierSanctionRecu<SMS_TYPES, &TASN::NumeroSMSType, OPS_SMS_TYPE>,
     TFormeRequete::Parametre},
    {OPS_LETTRE_TYPE_LISTE, {}, ModifierTypeCourrierSanctionsRecu<LETTRES_TYPES, &TASN::NumeroLettreType, OPS_LETTRE_TYPE>,
     TFormeRequete::Liste},
    {OPS_SMS_TYPE_LISTE, {}, ModifierTypeCourrierSanctionsRecu<SMS_TYPES, &TASN::NumeroSMSType, OPS_SMS_TYPE>,
     TFormeRequete::Liste},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerSanction>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, SupprimerTousRequete<SupprimerSanction>},
    {OPS_SUPPRIMER_TABLEAU, {}, SupprimerSanctionsTableauRecu, TFormeRequete::Liste},
    {OPS_SANS_ELEMENTS, {}, RoutineFaite<SupprimerSanctionSansElements>, TFormeRequete::Parametre}};
}  // namespace

// After a base was loaded: the filter of the sanction lists is built; the main base offers to depersonalise the old sanctions; files before
// 9.0.0.9 could hold an end with a time of day, cut to its day.
void MettreAJourSanctionsApresChargement() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // Without a current base or a loaded sanction table there is nothing to refresh, propose or
  // convert.
  if (base == nullptr || TableSanction().Xi() == nullptr) return;
  // The sanction lists' filter (week, authors, classes, natures) is derived from the base: built
  // now as it is on each change of the natures or the dossier subjects.
  CrochetsNatureSanction().RafraichirFiltresSanctions.Executer();
  // Only base 0 asks the question, so loading further bases does not repeat it.
  if (base->DonnerIndex() == 0) ProposerDepersonnalisationSanctions();
  // What follows is the conversion of old files; anything added for all versions has to stand
  // above this line.
  if (!EstVersionAnterieure(base->DonnerVersionFichier(), {9, 0, 0, 9})) return;
  TTableDomaine& t = TableSanction();
  // An end such as 45000.75 becomes 45000. Later code compares start and end for equality to tell
  // a one-day sanction, which a time of day would defeat. Unchanged records are not rewritten, and
  // the step answers false so that the walk goes on to the last one.
  t.ParcourirNumeros(t.Numeros(), [&t] {
    const double fin = std::floor(SanctionCourante().DateFin);
    if (fin != SanctionCourante().DateFin) t.ModifierChamp(CSN::DateFin, &fin, OPS_FIN);
    return false;
  });
}

// `.ClePosition` designates the first entry of `CLES_SANCTION` and fixes the numbering of the
// others. The empty `.CreerParDefaut` means that a new base starts without sanctions.
inline constexpr TDescriptionTable DESCRIPTION_SANCTION = {.Extension = ".SAN",
                                                           .Code = 128,
                                                           .Compteur = 128,
                                                           .Famille = 0x8E,
                                                           .RequetesChamps = CHAMPS_MODIFIES_SANCTION,
                                                           .TailleMemoire = sizeof(TASN),
                                                           .Champs = CSN::CHAMPS,
                                                           .Dispositions = DISPOSITIONS_SANCTION,
                                                           .Cles = CLES_SANCTION,
                                                           .ClePosition = 2,
                                                           .CreerParDefaut = [] {},
                                                           .ApresChargement = MettreAJourSanctionsApresChargement,
                                                           .Requetes = REQUETES_SANCTION,
                                                           .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_SANCTION));

// Registers the natures first, then the old durations, then the sanctions that refer to both, and
// finally installs the answers other tables ask of this one.
void InitialiserSanction() {
  InitialiserNatureSanction();
  EnregistrerTableDomaine(DESCRIPTION_DUREE_SANCTION);
  EnregistrerTableDomaine(DESCRIPTION_SANCTION);
  InitialiserOrdresSanction();
  // The step answers true at once, so the walk stops at the first sanction of the nature and
  // returns true; with none it runs to its end and returns false. The same device serves the
  // dossier subjects below.
  CrochetsNatureSanction().EstNatureUtilisee.Installer("KorSanction", [](uint32_t nature) {
    return ParcourirSanctionsNature(nature, [] { return true; });
  });
  CrochetsDossier().ObjetDossierDeSanction.Installer("KorSanction", [](uint32_t objet) {
    return ParcourirSanctionsObjetDossier(objet, [] { return true; });
  });
  // A deleted student's sanctions go with him (not when he moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorSanction", [](uint32_t eleve, bool historique) {
    // A student moved to the history still owns his sanctions, so they stay.
    if (historique) return;
    const TTableDomaine& sanctions = TableSanction();
    // `SupprimerSanction` serves directly as the step: it answers false even when it has deleted,
    // which is what keeps the walk going. Making it answer true on success would leave all but the
    // first sanction behind.
    sanctions.ParcourirNumeros(NumerosParChamp(sanctions, CLE_SANCTION_ELEVE_DATE, &TASN::NumeroEleve, eleve), SupprimerSanction);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_DUREE_SANCTION, TableDureeSanction,
                      DESCRIPTION_DUREE_SANCTION, ChampDureeSanction)
KORVALE_DEFINIR_ALIAS(ALIAS_SANCTION, TableSanction, DESCRIPTION_SANCTION, CSN)

void InitialiserArticleSanction(TASN& article) { std::memset(&article, 0, sizeof(article)); }
// Tells whether a record number designates a sanction; 0 means none. The functions that take a
// record number use it as their guard before writing.
bool EstSanction(uint32_t sanction) { return sanction != 0 && DonnerNumeroSanction(sanction) != 0; }

// Creates a sanction from a copy of `article`. An existing nature imposes its letter and SMS types
// over those the caller supplied, even when its own are 0; without a nature, or with an unknown
// one, the caller's are kept.
bool CreerSanction(const TASN& article) {
  TTableDomaine& t = TableSanction();
  TASN a = article;
  if (a.NumeroNatureSanction != 0 && ExisteDansTableDomaine(".NAS", a.NumeroNatureSanction)) {
    // Reading the nature makes it current in its table; this object puts the former position back
    // when the block ends, so that a caller walking the natures is not disturbed.
    TTableDomaine::TPosition position(TableNatureSanction());
    if (LireArticleXi(TableNatureSanction().Xi(), a.NumeroNatureSanction)) {
      a.NumeroLettreType = NatureSanctionCourante().LettreType;
      a.NumeroSMSType = NatureSanctionCourante().SMSType;
    }
  }
  // Lives to the end of the function, so it spans both the creation and the dates that a
  // definitive exclusion changes afterwards.
  TModificationBase modification;
  const bool succes = t.Creer(OctetsArticle(a));
  if (succes) MettreAJourExclusionDefinitive();
  return succes;
}

// For a definitive exclusion, derives the end of the sanction and the student's leaving date from
// its start. With a school year starting on day 45000, a start of 45100 gives end 45363 and
// leaving date 45100; a start of 44900 belongs to an earlier year and changes nothing; a start of
// 0 clears both. Other natures are left alone. It works on the current sanction and leaves it
// current.
void MettreAJourExclusionDefinitive() {
  TTableDomaine& t = TableSanction();
  // A copy, not a reference: the current record is rewritten and may be replaced below, while the
  // student and the start are still needed.
  const TASN s = SanctionCourante();
  if (s.NumeroNatureSanction == 0 || DonnerGenreNatureSanction(s.NumeroNatureSanction) != GNS_ExclusionDefinitive) return;
  const double debutAnnee = ParametresBase().DebutAnneeScolaire;
  double fin = 0, sortie = 0;
  if (s.DateDebut >= debutAnnee) {
    fin = debutAnnee + 363;
    sortie = s.DateDebut;
  } else if (s.DateDebut != 0) {
    return;
  }
  const uint32_t numero = t.NumeroCourant();
  t.ModifierChamp(CSN::DateFin, &fin, OPS_FIN);
  if (s.NumeroEleve != 0) ModifierDateSortieEleveDeReference(s.NumeroEleve, true, false, sortie);
  // The change to the student may have moved the sanction table, and callers count on the same
  // sanction being current.
  LireArticleXi(t.Xi(), numero);
}

// Moves the start and keeps the end consistent with it, both in one write. With an end of 12, a
// start of 15 brings the end to 15, while a start of 11 leaves it at 12. A start of 0 clears the
// end.
bool ModifierDateDebutSanction(double date) {
  TTableDomaine& t = TableSanction();
  TASN a = SanctionCourante();
  a.DateDebut = date;
  if (date == 0)
    a.DateFin = 0;
  else if (a.DateFin == 0 || a.DateFin < date)
    a.DateFin = date;
  const uint32_t numero = t.NumeroCourant();
  if (!t.ModifierArticle(OctetsArticle(a), OPS_DEBUT)) return false;
  // `MettreAJourExclusionDefinitive` reads the current record, so the sanction just written is
  // read back first. For a definitive exclusion it then replaces the end computed above.
  LireArticleXi(t.Xi(), numero);
  MettreAJourExclusionDefinitive();
  return true;
}

bool ModifierObjetDossierSanction(uint32_t objet) {
  TTableDomaine& t = TableSanction();
  // The former subject has to be noted before the write; afterwards the record holds the new one
  // and the dossiers to move could no longer be found.
  const uint32_t numero = t.NumeroCourant(), ancien = SanctionCourante().NumeroObjetDossier;
  if (!t.ModifierChamp(CSN::NumeroObjetDossier, &objet, OPS_OBJET)) return false;
  // Its dossiers under the former subject follow it.
  LireArticleXi(t.Xi(), numero);
  if (ancien != objet) RemplacerObjetDossierDesDossiersSanction(ancien, objet);
  return true;
}

// Deletes the current sanction with its dossier elements. The elements go first, while the
// sanction's number and subject can still be read.
bool SupprimerSanction() {
  TTableDomaine& t = TableSanction();
  const uint32_t numero = t.NumeroCourant();
  SupprimerElementsDossierDeElement(GED_Sanction, numero, SanctionCourante().NumeroObjetDossier);
  // Removing the elements may move the current position. Without this second read the deletion
  // could strike another sanction.
  if (!LireArticleXi(t.Xi(), numero)) return false;
  return SupprimerSanctionSansElements();
}

// Answers true when the sanction existed, since the deletion's own result, false, says nothing
// about that.
bool SupprimerSanctionParReference(uint32_t sanction) {
  if (!EstSanction(sanction)) return false;
  TableSanction().SurReference(sanction, SupprimerSanction);  // a deletion step answers false
  return true;
}

// Deletes the sanctions without their dossier elements. Existence is tested at each turn, so a
// number listed twice is passed over the second time.
void SupprimerSanctionsTableau(const std::vector<uint32_t>& sanctions) {
  for (uint32_t s : sanctions)
    if (EstSanction(s)) TableSanction().SurReference(s, SupprimerSanctionSansElements);
}

void SupprimerSanctionsEleveCourant() {
  const TTableDomaine& t = TableSanction();
  // The comma drops the result of the deletion and answers false, so the walk covers all the
  // student's sanctions.
  t.ParcourirNumeros(NumerosParChamp(t, CLE_SANCTION_ELEVE_DATE, &TASN::NumeroEleve, TableEleve().NumeroCourant()),
                     [] { return SupprimerSanction(), false; });
}

namespace {
// Rewrites the sanction of `ident` as `changer` leaves a copy of it.
template <class F>
bool ModifierSanctionDeIdent(uint32_t ident, uint16_t operation, F&& changer) {
  // Searches by ident, not by record number. The change is made on a copy and the whole record is
  // then written under `operation`, so several fields can change in one request.
  return TableSanction().SurIdent(ident, [&] {
    TASN a = SanctionCourante();
    changer(a);
    return TableSanction().ModifierArticle(OctetsArticle(a), operation);
  });
}
}  // namespace

// This function and the next two take the sanction's ident, whereas the `DeReference` ones take
// its record number; the two are not interchangeable. A new duration sets the starting half-day
// back to the morning.
bool ModifierDureeSanction(uint32_t ident, float duree, uint8_t genre) {
  return ModifierSanctionDeIdent(ident, OPS_DUREE, [&](TASN& a) {
    a.DureeSanction = duree;
    a.GenreDureeSanction = genre;
    a.DemiJourneeDebut = 0;
  });
}
// Changes the unit and keeps the number: 3 days become 3 weeks, not 21 days converted.
bool ModifierGenreDureeSanction(uint32_t ident, uint8_t genre) {
  return ModifierSanctionDeIdent(ident, OPS_GENRE_DUREE, [&](TASN& a) { a.GenreDureeSanction = genre; });
}
// 0 is the morning, 1 the afternoon. It counts for sanctions of half a day; longer ones are taken
// to cover the whole day.
bool ModifierDemiJourneeDebutSanction(uint32_t ident, uint8_t demiJournee) {
  return ModifierSanctionDeIdent(ident, OPS_DEMI_JOURNEE, [&](TASN& a) { a.DemiJourneeDebut = demiJournee; });
}

bool ModifierEtatSMSEnvoyeSanction(uint32_t sanction, bool envoye) {
  const uint8_t valeur = envoye ? 1 : 0;
  return EstSanction(sanction) && TableSanction().ModifierChampDeReference(sanction, CSN::SMSEnvoye, &valeur, OPS_SMS);
}
bool ModifierEtatSMSEnvoyeTableauSanctions(const std::vector<uint32_t>& sanctions, bool envoye) {
  bool ok = true;
  // The call stands before `&& ok`, so one failure does not prevent the following sanctions from
  // being written. Numbers that designate no sanction are skipped without making the result false,
  // and an empty list gives true.
  for (uint32_t s : sanctions)
    if (EstSanction(s)) ok = ModifierEtatSMSEnvoyeSanction(s, envoye) && ok;
  return ok;
}

// Keeps the day alone, so 45000.6 is stored as 45000; a zero or negative date is refused.
bool ModifierDateSanctionDeReference(uint32_t sanction, double date) {
  const double jour = std::floor(date);
  return date > 0 && EstSanction(sanction) &&
         TableSanction().ModifierChampDeReference(sanction, CSN::DateSanction, &jour, OPS_DATE);
}
bool ModifierAgentSanctionDeReference(uint32_t sanction, uint32_t agent) {
  // Agent 0 is accepted and removes the agent; any other has to exist.
  if (!EstSanction(sanction) || (agent != 0 && !TableAgent().Existe(agent))) return false;
  return TableSanction().ModifierChampDeReference(sanction, CSN::NumeroAgent, &agent, OPS_AGENT);
}
bool ModifierDateDebutSanctionDeReference(uint32_t sanction, double date) {
  // Goes through `ModifierDateDebutSanction` rather than the bare field, so that the end and a
  // definitive exclusion follow.
  return EstSanction(sanction) && TableSanction().SurReference(sanction, [date] { return ModifierDateDebutSanction(std::floor(date)); });
}
bool ModifierDateFinSanctionDeReference(uint32_t sanction, double date) {
  if (!EstSanction(sanction)) return false;
  const double fin = std::floor(date), debut = CopieArticle<TASN>(TableSanction(), sanction).DateDebut;
  // A sanction without a start cannot take an end, and the end may not fall before the start's
  // day. The same day is accepted, for a one-day sanction.
  if (debut <= 0 || fin < std::floor(debut)) return false;
  return TableSanction().ModifierChampDeReference(sanction, CSN::DateFin, &fin, OPS_FIN);
}
bool ModifierCommentaireSanctionDeReference(uint32_t sanction, const std::string& texte) {
  return EstSanction(sanction) &&
         TableSanction().SurReference(sanction, [&] { return TableSanction().ModifierTexte(CSN::Commentaire, texte, OPS_COMMENTAIRE); });
}

// Takes the record number of the letter type, where request 0x020E carries its ident; 0 removes
// it. The SMS type below follows the same convention.
bool ModifierLettreTypeSanctionDeReference(uint32_t sanction, uint32_t lettreType) {
  return EstSanction(sanction) &&
         TableSanction().ModifierChampDeReference(sanction, CSN::NumeroLettreType, &lettreType, OPS_LETTRE_TYPE);
}
bool ModifierSMSTypeSanctionDeReference(uint32_t sanction, uint32_t smsType) {
  return EstSanction(sanction) && TableSanction().ModifierChampDeReference(sanction, CSN::NumeroSMSType, &smsType, OPS_SMS_TYPE);
}

// Walks the current student's sanctions in date order. Like the other walks, it stops and answers
// true as soon as `traitement` does, and answers false when it reaches the end.
bool ParcourirSanctionsEleveCourant(const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableSanction();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_SANCTION_ELEVE_DATE, &TASN::NumeroEleve, TableEleve().NumeroCourant()),
                            traitement);
}
bool ParcourirSanctionsObjetDossier(uint32_t objet, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableSanction();
  // No key starts with the subject, so the whole table is filtered; the same holds for the nature
  // below. The numbers are collected before the walk, so `traitement` may change the field that
  // selected them.
  return t.ParcourirNumeros(t.Numeros(0, [objet] { return SanctionCourante().NumeroObjetDossier == objet; }),
                            traitement);
}
bool ParcourirSanctionsNature(uint32_t nature, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableSanction();
  return t.ParcourirNumeros(t.Numeros(0, [nature] { return SanctionCourante().NumeroNatureSanction == nature; }),
                            traitement);
}
// Bounds wide enough to take in any date, including the 0 of an undated sanction.
uint32_t CompterSanctionsEleveCourant() { return CompterSanctionsEleveEntreDates(-1e300, 1e300); }
namespace {
// The current sanction's date lies within [debut, fin].
bool EstSanctionEntreDates(TDateTime debut, TDateTime fin) {
  // Both bounds are included but compared as they are: an end of 45010 takes a sanction dated
  // 45010 and leaves out one dated 45010.5.
  const double d = SanctionCourante().DateSanction;
  return d >= debut && d <= fin;
}
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_SANCTION_COMPTES, TableSanction)

uint32_t CompterSanctionsClasseEntreDates(TDateTime debut, TDateTime fin) {
  uint32_t n = 0;
  // The class walk makes each student current, which is what the count by student relies on. The
  // comma adds the count, then answers false to continue.
  ParcourirElevesClasseEntreDates(debut, fin, [&] { return n += CompterSanctionsEleveEntreDates(debut, fin), false; });
  return n;
}

std::pair<TDateTime, TDateTime> DonnerDatesExtremesSanctions() {
  // Starting values that any real date replaces. Without sanctions they come back unchanged, the
  // first greater than the second, which lets a caller recognise an empty table.
  std::pair<TDateTime, TDateTime> extremes{9223372036854775808.0, 0};
  ParcourirSanctions([&extremes] {
    extremes.first = std::min(extremes.first, SanctionCourante().DateSanction);
    extremes.second = std::max(extremes.second, SanctionCourante().DateSanction);
    return false;
  });
  return extremes;
}

// Keeps the order of the list given and leaves out the numbers that designate no sanction.
std::vector<uint32_t> DonnerSanctionsSansSMSType(const std::vector<uint32_t>& sanctions) {
  std::vector<uint32_t> sans;
  for (uint32_t s : sanctions)
    if (EstSanction(s) && CopieArticle<TASN>(TableSanction(), s).NumeroSMSType == 0) sans.push_back(s);
  return sans;
}

std::string DonnerNomObjetDossierSanction(const TASN& sanction) { return DonnerNomObjetDossier(sanction.NumeroObjetDossier); }
std::string DonnerNomNatureSanction(const TASN& sanction) {
  if (sanction.NumeroNatureSanction == 0 || TableNatureSanction().Xi() == nullptr) return {};
  // Restores the current nature on return, so that asking for a name in the middle of a walk of
  // the natures is harmless.
  TTableDomaine::TPosition position(TableNatureSanction());
  return LireArticleXi(TableNatureSanction().Xi(), sanction.NumeroNatureSanction) ? DonnerNomNatureSanctionCourante()
                                                                                 : std::string();
}
std::string DonnerNomAgentSanction(const TASN& sanction) {
  return sanction.NumeroAgent == 0 || DonnerTableDomaine(".AGE") == nullptr ? std::string()
                                                                            : DonnerNomAgentDeArticle(sanction.NumeroAgent);
}

// Brings the current sanction's duration to days, a week counting 7 and a month 30: 1.5 weeks give
// 10.5 days. An unknown unit gives 0.
double DonnerDureeSanctionEnJours() {
  const TASN& s = SanctionCourante();
  switch (s.GenreDureeSanction) {
    case GDS_Jours: return s.DureeSanction;
    case GDS_Semaines: return s.DureeSanction * 7.0;
    case GDS_Mois: return s.DureeSanction * 30.0;
    default: return 0;
  }
}

namespace {
// The shortest text of the value: "2", "1.5".
// Whole units without decimals, half units with one ("2", "2,5"): the regional number text.
std::string TexteNombreSanction(float n) {
  const double v = double(n);
  // Picks the fewest decimals that show the value: 2 takes none, 2.5 one (25 is whole), 1.25 two
  // (12.5 is not). The float is widened as it is, so 0.1, which it cannot hold exactly, takes two.
  return TexteNombreRegional(v, std::floor(v) == v ? 0 : std::floor(v * 10) == v * 10 ? 1 : 2);
}
}  // namespace

std::string DonnerTexteDureeSanction() {
  const TASN& s = SanctionCourante();
  const float n = s.DureeSanction;
  // The unit's text has its French default: without one the duration showed a bare number.
  const auto avec = [&](const char* cle, const char* defaut) {
    return TexteNombreSanction(n) + " " + TraduireCleOuDefaut(cle, defaut);
  };
  // The plural starts at 2, as in French: 1.5 stays "semaine". Half a day has its own text, "1/2",
  // when the unit is days; "mois" needs no second form.
  switch (s.GenreDureeSanction) {
    case GDS_Semaines:
      return n >= 2 ? avec("KorDureeSanctionSemaines", "semaines") : avec("KorDureeSanctionSemaine", "semaine");
    case GDS_Mois: return avec("KorDureeSanctionMois", "mois");
    case GDS_Jours:
      // The literal is cut after \xE9 because a hexadecimal escape takes in all the hexadecimal
      // digits that follow, and the next letter, "e", is one.
      if (n == 0.5f) return "1/2 " + TraduireCleOuDefaut("KorDureeSanctionJournee", "journ\xE9" "e");
      return n >= 2 ? avec("KorDureeSanctionJours", "jours") : avec("KorDureeSanctionJour", "jour");
    default: return {};
  }
}

std::string DonnerLibelleGenreDureeSanction(uint8_t genre) {
  // Indexed by the unit itself, so the rows must stay in the order of its values: 0 day, 1 week, 2
  // month. The test on 3 below follows the number of rows.
  static constexpr const char* CLES[][2] = {{"KorSanctionJour", "Jour"}, {"KorSanctionSemaine", "Semaine"},
                                             {"KorSanctionMois", "Mois"}};
  return genre < 3 ? TraduireCleOuDefaut(CLES[genre][0], CLES[genre][1]) : std::string();
}

std::string DonnerTexteDateSanction(const TASN& sanction) {
  // An undated sanction gives ten blanks, not an empty text, so a caller cannot use `empty()` to
  // detect it.
  return sanction.DateSanction == 0 ? std::string(10, ' ') : DateCourteVersTexte(sanction.DateSanction);
}

std::string DonnerTextePeriodeSanction(const TASN& s) {
  // Needs both dates. Different days give "du ... au ... inclus", a single day "le ...".
  if (!(s.DateDebut > 0 && s.DateFin > 0)) return {};
  if (s.DateDebut != s.DateFin)
    return "du " + DateCourteVersTexte(s.DateDebut) + " au " + DateCourteVersTexte(s.DateFin) + " inclus";
  // The start equals the end from here on. Only a duration of exactly 0.5, which a float holds
  // exactly, names the morning or the afternoon.
  if (s.DureeSanction != 0.5f) return "le " + DateCourteVersTexte(s.DateDebut);
  return (s.DemiJourneeDebut == 0 ? TraduireCleOuDefaut("KorSanctionLeMatinDu", "le matin du ")
                                  : TraduireCleOuDefaut("KorSanctionLApresMidiDu", "l'apr\xE8s-midi du ")) +
         DateCourteVersTexte(s.DateDebut);
}

// Warnings and reprimands have no period to show. A definitive exclusion gives its start alone,
// because its end is not a real one: `MettreAJourExclusionDefinitive` sets it from the start of
// the school year. Without a start it falls through to the period, which is then empty.
std::string DonnerTexteRecapitulatifSanction() {
  const TASN& s = SanctionCourante();
  if (s.NumeroNatureSanction == 0) return {};
  const uint8_t genre = DonnerGenreNatureSanction(s.NumeroNatureSanction);
  if (genre == GNS_Avertissement || genre == GNS_Blame) return {};
  if (genre == GNS_ExclusionDefinitive && s.DateDebut > 0)
    return TraduireCleOuDefaut("KorAffRecapPunitionSanctionAPartirDu", "\xC0 partir du") + " " +
           DonnerTexteJourDate(s.DateDebut, false);
  return DonnerTextePeriodeSanction(s);
}

std::string DonnerCommentaireSanction(bool sansSautsDeLigne) {
  const std::string texte = SanctionCourante().Commentaire.Lire();
  return sansSautsDeLigne ? SurUneLigne(texte) : texte;
}

// Tells whether the current student is under a sanction of kind `genre` on `date`. `demiJournees`
// is a mask: 1 morning, 2 afternoon, 3 the whole day. In the step, false means "not this one, try
// the next"; the first sanction that matches ends the walk with true.
bool EstEleveSanctionneADate(uint8_t genre, uint8_t demiJournees, TDateTime date) {
  const TTableDomaine& t = TableSanction();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_SANCTION_ELEVE_NATURE, &TASN::NumeroEleve, TableEleve().NumeroCourant()), [&] {
    const TASN& s = SanctionCourante();
    if (s.NumeroNatureSanction == 0 || DonnerGenreNatureSanction(s.NumeroNatureSanction) != genre) return false;
    switch (genre) {
      case GNS_ExclusionTemporaire:
        if (!(s.DateDebut <= date && date <= s.DateFin)) return false;
        // A request for the whole day or a sanction longer than half a day needs no comparison of
        // half-days. Otherwise the bit of the starting half-day must be the one asked: 0 gives 1
        // (morning), 1 gives 2 (afternoon).
        return demiJournees == 3 || DonnerDureeSanctionEnJours() > 0.5 || demiJournees == (1u << s.DemiJourneeDebut);
      // The end is not looked at: once begun, a definitive exclusion holds for all later dates.
      case GNS_ExclusionDefinitive: return s.DateDebut > 0 && date >= s.DateDebut;
      case GNS_Etablissement: return s.DateDebut > 0 && s.DateFin > 0 && s.DateDebut <= date && date <= s.DateFin;
      default: return false;
    }
  });
}

bool EstEleveExcluEntrePlaces(int32_t a, int32_t b) {
  const int32_t parJour = DonnerPlacesParJour();
  // The half-day comes from the rank of `a` in its day. With 20 places per day and the afternoon
  // starting at place 8, place 45 has rank 5, a morning, and place 50 rank 10, an afternoon. The
  // test on `parJour` comes first to avoid a division by zero.
  const bool matin = parJour <= 0 || a % parJour < ParametresBase().GrilleHoraire.PremierePlaceApresMidi;
  const uint8_t demiJournees = matin ? 1 : 2;
  // The two places may come in either order. The loop then advances one day at a time, last day
  // included.
  const TDateTime premier = DonnerDateDePlace(std::min(a, b)), dernier = DonnerDateDePlace(std::max(a, b));
  for (TDateTime jour = premier; jour <= dernier; jour += 1)
    if (EstEleveSanctionneADate(GNS_ExclusionTemporaire, demiJournees, jour) ||
        EstEleveSanctionneADate(GNS_ExclusionDefinitive, demiJournees, jour))
      return true;
  return false;
}

bool EstSanctionADepersonnaliser(const TASN& s) {
  // A sanction dated 45000 qualifies once the clock passes 45364. Undated ones never do, nor do
  // those without a student, so a sanction already depersonalised is not proposed again.
  return s.NumeroEleve != 0 && s.DateSanction > 0 && MaintenantCalendrier() > s.DateSanction + 364;
}

// Detaches the current sanction from its student: the dossier elements are deleted, then the
// student reference is set to 0. The sanction itself remains, with its nature and dates.
bool DepersonnaliserSanction() {
  TTableDomaine& t = TableSanction();
  const uint32_t numero = t.NumeroCourant();
  TTraitementEnCours traitement(t.CodeRequete(OPS_DEPERSONNALISER));
  SupprimerElementsDossierDeElement(GED_Sanction, numero, SanctionCourante().NumeroObjetDossier);
  // As in `SupprimerSanction`, removing the elements may move the position, and the student must
  // be cleared on this very record.
  if (!LireArticleXi(t.Xi(), numero)) return false;
  const uint32_t aucun = 0;
  return t.ModifierChamp(CSN::NumeroEleve, &aucun, OPS_DEPERSONNALISER);
}

uint32_t ProposerDepersonnalisationSanctions() {
  TTableDomaine& t = TableSanction();
  // The numbers are collected before anything changes, because clearing the student takes a
  // sanction out of this very selection.
  std::vector<uint32_t> anciennes = t.Numeros(0, [] { return EstSanctionADepersonnaliser(SanctionCourante()); });
  static constexpr TTextesDepersonnalisation TEXTES = {
      "KorSanctionConfimerDepersonnalisationDesSanctions",
      "Des sanctions datent de plus d'un an. Les d\xE9personnaliser ?",
      "KorSanctionNombreSanctionsDepersonnalisees", "sanction(s) d\xE9personnalis\xE9" "e(s)"};
  // The work is handed over as a function, run under the code of the list request; each sanction
  // is made current in turn for `DepersonnaliserSanction`.
  return DepersonnaliserAvecConfirmation(anciennes, TEXTES, [&t](std::vector<uint32_t>& faites) {
    TTraitementEnCours traitement(t.CodeRequete(OPS_DEPERSONNALISER_LISTE));
    // The number shown is that of the sanctions collected.
    for (uint32_t s : faites) t.SurReference(s, DepersonnaliserSanction);
  });
}

}  // namespace korvale
