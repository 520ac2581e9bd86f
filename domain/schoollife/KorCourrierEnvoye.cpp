/*
 * Keeps the table of letters sent, whose recipient is a number in a table chosen by the letter's
 * recipient kind. A plain field conversion cannot follow such a reference, so the file converters
 * place the recipient themselves, and GENRES_DESTINATAIRE gives the table for each kind both to
 * them and to the deletion rules. InitialiserCourrierEnvoye registers the table, its own mono-file
 * reading and the links with the deletion of students and teachers. A deleted letter is detached
 * from its communications, which stay.
 */
#include "domain/schoollife/KorCourrierEnvoye.h"

#include <cstring>
#include <string>
#include <vector>

#include "domain/schoollife/KorCommunication.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// Destinataire is declared a plain value because its table depends on GenreDestinataire; declared
// so, it is not converted with the other fields.
#define CHAMPS_COURRIER_ENVOYE(X)                                                                            \
  X(Ident, champ::Valeur) X(GenreDestinataire, champ::Valeur) X(Destinataire, champ::Valeur)                 \
  X(Date, champ::Valeur) X(LettreType, champ::Reference(".LTY").Effacer()) X(Titre, champ::Texte)                       \
  X(RepereCourrier, champ::Texte) X(GenreCourrier, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCourrierEnvoye, TArticleCourrierEnvoye, CHAMPS_COURRIER_ENVOYE)
#undef CHAMPS_COURRIER_ENVOYE

namespace {
// Every recipient kind names a person (a student, a teacher, a guardian, an internship master, a
// staff member under either kind) whose deletion takes the letters sent to him: a letter is only
// its recipient's, and its number, kept, would name the next record given it.
inline constexpr TGenreReference GENRES_DESTINATAIRE[] = {{GDC_Eleve, ".ELE", TRegleSuppression::Cascade},
                                                          {GDC_Professeur, ".PRO", TRegleSuppression::Cascade},
                                                          {GDC_Responsable, ".REP", TRegleSuppression::Cascade},
                                                          {GDC_MaitreDeStage, ".MDS", TRegleSuppression::Cascade},
                                                          {GDC_Agent, ".AGE", TRegleSuppression::Cascade},
                                                          {GDC_Agent2, ".AGE", TRegleSuppression::Cascade}};
}  // namespace

// Gives null for a kind outside the list, which EcrireCourrierEnvoye tests before it looks for an
// ident.
const char* DonnerExtensionDestinataireCourrier(uint8_t genre) { return TableDuGenre(GENRES_DESTINATAIRE, genre); }

namespace {
namespace CCE = ChampCourrierEnvoye;
using TACE = TArticleCourrierEnvoye;
// CLES_COURRIER_ENVOYE starts at key 2, the file position, so its second entry, kind then
// recipient, is key 3.
constexpr int32_t CLE_DESTINATAIRE = 3;
// The recipient lies inside the padding that follows the kind: the kind is at 8, the 7 bytes of
// padding run from 9 to 15 and the recipient takes 12 to 15. The date follows at 16 and the letter
// type at 24.
constexpr uint32_t OFFSET_DESTINATAIRE = 12, OFFSET_LETTRE_TYPE = 24;

// The fields but the recipient, whose table follows its kind (placed by the converters).
inline constexpr TPlaceFichier PLACES_COURRIER_ENVOYE[] = {
    Bourrage(4),         {CCE::Ident}, {CCE::GenreDestinataire}, Bourrage(7), {CCE::Date}, {CCE::LettreType},
    {CCE::Titre},        {CCE::RepereCourrier}, {CCE::GenreCourrier}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITION_CHAMPS_COURRIER_ENVOYE = {.Taille = 96, .Places = PLACES_COURRIER_ENVOYE};

bool LireCourrierEnvoye(const uint8_t* fichier, uint8_t* memoire) {
  // The plain fields are converted first, because the kind they bring chooses the table in which
  // the recipient's ident is looked up.
  TableCourrierEnvoye().VersMemoire(DISPOSITION_CHAMPS_COURRIER_ENVOYE, fichier, memoire, CM_Creation);
  TACE& a = *reinterpret_cast<TACE*>(memoire);
  a.Destinataire = DonnerReferenceIdentFichierServie(DonnerExtensionDestinataireCourrier(a.GenreDestinataire),
                                                     octets_le::LireU32(fichier + OFFSET_DESTINATAIRE));
  return true;
}
// Before 10.0.0 the letter kind was not kept: a letter without letter type had its recipient's.
bool LireCourrierEnvoyeAvant10(const uint8_t* fichier, uint8_t* memoire) {
  LireCourrierEnvoye(fichier, memoire);
  TACE& a = *reinterpret_cast<TACE*>(memoire);
  // Indexed by the recipient kind: a letter without letter type gets 14 less nothing from its
  // record, only the entry of its kind, so kind 4 gives 17. A kind of 6 or more gives 0.
  static constexpr uint8_t GENRES[] = {10, 11, 12, 13, 17, 18};
  // Read from the file and not from the converted record, where a letter type that no longer
  // exists has been set to 0 and would look like none.
  const bool avecLettreType = octets_le::LireU32(fichier + OFFSET_LETTRE_TYPE) != 0;
  a.GenreCourrier = !avecLettreType && a.GenreDestinataire < std::size(GENRES) ? GENRES[a.GenreDestinataire] : 0;
  return true;
}
bool EcrireCourrierEnvoye(const uint8_t* memoire, uint8_t* fichier) {
  // The layout knows the recipient's bytes only as padding, so the ident is written over them once
  // the other fields are in place.
  TableCourrierEnvoye().VersFichier(DISPOSITION_CHAMPS_COURRIER_ENVOYE, memoire, fichier, CM_Modification);
  const TACE a = ArticleDeOctets<TACE>(memoire);
  const char* extension = DonnerExtensionDestinataireCourrier(a.GenreDestinataire);
  // The file holds the recipient's ident, not its number in memory; 0 is written when the kind has
  // no table.
  octets_le::EcrireU32(fichier + OFFSET_DESTINATAIRE, extension == nullptr ? 0 : DonnerIdentTableServie(extension, a.Destinataire));
  return true;
}

// Both layouts have the same 96 bytes and the same writer; only the reading of the letter kind
// differs.
inline constexpr TDispositionFichier DISPOSITIONS_COURRIER_ENVOYE[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 96, .Lire = LireCourrierEnvoyeAvant10, .Ecrire = EcrireCourrierEnvoye},
    {.Taille = 96, .Lire = LireCourrierEnvoye, .Ecrire = EcrireCourrierEnvoye}};
// The kind leads the last two keys because a recipient's number means something only within its
// kind: student 12 and teacher 12 are different people.
inline constexpr TCleTable CLES_COURRIER_ENVOYE[] = {
    {false, {KORVALE_SEGMENT(TACE, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(TACE, GenreDestinataire, ComparerZonesMemoire), KORVALE_SEGMENT(TACE, Destinataire, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TACE, GenreDestinataire, ComparerZonesMemoire), KORVALE_SEGMENT(TACE, Date, ComparerReels)}}};

inline constexpr TRequeteTable REQUETES_COURRIER_ENVOYE[] = {
    {OP_CREER_PAR_DEFAUT, {}, [](TContexteRequete&) { return true; }},
    {OP_CREER, lu::UN_ARTICLE, CreerArticleRecu<TACE, CreerCourrierEnvoye>},
    {OP_SUPPRIMER_LISTE, {}, SupprimerTousRequete<SupprimerCourrierEnvoye>}};

// A mono-file's records inserted one by one: one the table refuses (an ident met twice) is left
// out, noted with the conversion errors, and the load goes on.
void LireCourriersEnvoyesMonoFichier(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableCourrierEnvoye();
  t.LireArticlesMonoFichier(flux, nombre, version, [&t](const uint8_t* lu, uint32_t identFichier) {
    // A table that is not open is reported as a failed read before its record buffer is touched.
    if (t.Xi() == nullptr) VerifierLectureFichier(-1);
    // AjouterXi inserts what the table's own buffer holds, so the converted record is copied there
    // first.
    std::memcpy(t.Article(), lu, sizeof(TACE));
    octets_le::EcrireU32(t.Article(), 0);  // no slot until the base is saved
    if (!AjouterXi(t.Xi()))
      t.NoterErreurConversion("Courrier envoy\xE9 non ins\xE9r\xE9 (Ident = " + std::to_string(identFichier) + ")");
  });
}
// Ties the kind field to the recipient field and to the rule of each kind, so that a recipient's
// deletion can find the letters sent to him.
inline constexpr TReferenceParGenre DESTINATAIRE_COURRIER = {CCE::GenreDestinataire, CCE::Destinataire,
                                                             GENRES_DESTINATAIRE};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_COURRIER_ENVOYE = {.Extension = ".ENV",
                                                                  .Code = 97,
                                                                  .Compteur = 58,
                                                                  .Famille = 0x8F,
                                                                  .TailleMemoire = sizeof(TACE),
                                                                  .Champs = CCE::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_COURRIER_ENVOYE,
                                                                  .Cles = CLES_COURRIER_ENVOYE,
                                                                  .ClePosition = 2,
                                                                  .CreerParDefaut = [] {},
                                                                  .Requetes = REQUETES_COURRIER_ENVOYE,
                                                                  .ReferenceParGenre = &DESTINATAIRE_COURRIER,
                                                                  .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_COURRIER_ENVOYE));

void InitialiserCourrierEnvoye() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_COURRIER_ENVOYE);
  // A deleted letter's communications stay, without their letter.
  t.DefinirCascadeSuppression([] { DetacherCommunicationsCourrierEnvoye(TableCourrierEnvoye().NumeroCourant()); });
  // The record by record reading is used outside the teacher file mode; in that mode the condition
  // is false and the description's own setting, Passes, applies.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return !EstModeFichierProfesseur(); },
                                LireCourriersEnvoyesMonoFichier);
  // The letters to a deleted student or teacher go by their kind's rule at its step of the
  // deletion (a guardian's, an internship master's or a staff member's as he goes); a student
  // moved to the history keeps his.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorCourrierEnvoye", [](uint32_t eleve, bool historique) {
    if (!historique) LibererReferencesDans(".ELE", eleve, ".ENV");
  });
  CrochetsProfesseur().SupprimerEnvois.Enregistrer(
      "KorCourrierEnvoye", [](uint32_t professeur) { LibererReferencesDans(".PRO", professeur, ".ENV"); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_COURRIER_ENVOYE, TableCourrierEnvoye, DESCRIPTION_COURRIER_ENVOYE, CCE)

bool ParcourirCourriersEnvoyesDe(uint8_t genre, uint32_t destinataire, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableCourrierEnvoye();
  // The key has two segments: the kind is passed as the value sought, and the recipient comes from
  // this model record. Both must match, or letters to someone of another kind with the same number
  // would be included.
  TACE modele{};
  modele.Destinataire = destinataire;
  return t.ParcourirNumeros(
      NumerosParChamp(t, CLE_DESTINATAIRE, &TACE::GenreDestinataire, genre, modele, &TACE::Destinataire), traitement);
}
uint32_t CompterCourriersEnvoyesEleve(uint32_t eleve) {
  uint32_t n = 0;
  // The step returns false after counting, so the walk continues to the last letter.
  ParcourirCourriersEnvoyesDe(GDC_Eleve, eleve, [&n] { return ++n, false; });
  return n;
}

void RetirerLettreTypeCourriersEnvoyes(uint32_t lettreType) {
  TTableDomaine& t = TableCourrierEnvoye();
  // A letter type of 0 must stop here, as it would match the letters that have none.
  if (lettreType == 0 || t.Xi() == nullptr) return;
  const uint32_t aucune = 0;
  // No key holds the letter type, so the whole table is tested. The matching numbers are gathered
  // before the first change, and clearing the field cannot disturb the selection.
  t.ParcourirNumeros(t.Numeros(0, [lettreType] { return CourrierEnvoyeCourant().LettreType == lettreType; }),
                     [&t, &aucune] { return t.ModifierChamp(CCE::LettreType, &aucune, OP_MODIFIER_ARTICLE), false; });
}

}  // namespace korvale
