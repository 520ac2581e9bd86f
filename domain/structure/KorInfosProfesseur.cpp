/*
 * Holds the teachers' login, password, address, telephone and e-mail records and generates their
 * logins and ENT identifiers. Local setters and received requests meet in the same routines, which
 * change the current record through the table engine, so the table must already stand on the right
 * record; address lines go to an installed hook instead. Logins, passwords and ENT identifiers are
 * stored and passed to the setters coded, and the readers decode them. Login proposals are checked
 * against the login key, leaving out the current teacher's own record. Files of the oldest layout
 * pass through two converters, and an optional clean-up follows a load.
 */
#include "domain/structure/KorInfosProfesseur.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/transport/Cryptageclientserveur.h"
#include "users/Codage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

// Each name here becomes a constant of CIP that the places, the request lists and the setters use.
// The three e-mail entries, addresses and usages together, form the single field EMails, so a
// change to one entry has to rewrite all three.
#define CHAMPS_INFOS_PROFESSEUR(X)                                                                                 \
  X(Ident, champ::Valeur)                                                                                          \
  X(Identifiant, champ::Code) X(MotDePasse, champ::Code) X(MotDePassePersonnalise, champ::Valeur)                  \
      X(Adresse1, champ::Texte) X(Adresse2, champ::Texte) X(Adresse3, champ::Texte) X(Adresse4, champ::Texte)      \
          X(CodePostal, champ::Texte) X(Ville, champ::Texte) X(NumeroPays, champ::Valeur)                          \
              X(TelephoneFixe, champ::Texte) X(IndicatifPortable, champ::Texte) X(TelephonePortable, champ::Texte) \
                  X(EMailParentAutorise, champ::Valeur) X(Numen, champ::Texte) X(DerniereConnexion, champ::Texte)  \
                      X(IdentifiantENT, champ::Code) X(EMails, champ::Valeur)                                      \
                          X(AutorisationCahierDeTextesIPR, champ::Valeur) X(TexteLibre, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampInfosProfesseur, TArticleInfosProfesseur, CHAMPS_INFOS_PROFESSEUR)
#undef CHAMPS_INFOS_PROFESSEUR

namespace {
namespace CIP = ChampInfosProfesseur;

// Before 9.0.0: one e-mail address and its flag at 4, the postal address as one text of 55 at
// 113 (both placed by the converter), no prefix, country, inspector flag or free text.
inline constexpr TPlaceFichier PLACES_INFOS_PROFESSEUR_564[] = {{CIP::Ident},
                                                                Bourrage(56),
                                                                {CIP::Identifiant},
                                                                {CIP::MotDePasse},
                                                                {CIP::MotDePassePersonnalise},
                                                                Bourrage(56),
                                                                {CIP::CodePostal},
                                                                {CIP::Ville},
                                                                {CIP::TelephoneFixe},
                                                                {CIP::TelephonePortable},
                                                                {CIP::EMailParentAutorise},
                                                                {CIP::Numen},
                                                                {CIP::DerniereConnexion},
                                                                {CIP::IdentifiantENT},
                                                                Bourrage(1)};
// Unlike the oldest layout, this one has four address lines, a country, the e-mail entries as one
// field and the inspector flag. The padding counts as bytes of the form, so leaving one out would
// shift every field after it.
inline constexpr TPlaceFichier PLACES_INFOS_PROFESSEUR_752[] = {{CIP::Ident},
                                                                Bourrage(4),
                                                                {CIP::Identifiant},
                                                                {CIP::MotDePasse},
                                                                {CIP::MotDePassePersonnalise},
                                                                {CIP::Adresse1},
                                                                {CIP::Adresse2},
                                                                {CIP::Adresse3},
                                                                {CIP::Adresse4},
                                                                {CIP::CodePostal},
                                                                {CIP::Ville},
                                                                Bourrage(1),
                                                                {CIP::NumeroPays},
                                                                {CIP::TelephoneFixe},
                                                                {CIP::TelephonePortable},
                                                                {CIP::EMailParentAutorise},
                                                                {CIP::Numen},
                                                                {CIP::DerniereConnexion},
                                                                {CIP::IdentifiantENT},
                                                                {CIP::EMails},
                                                                {CIP::AutorisationCahierDeTextesIPR},
                                                                Bourrage(3)};
// The mobile prefix and the free text are what this form adds to the one of 752 bytes.
inline constexpr TPlaceFichier PLACES_INFOS_PROFESSEUR_804[] = {{CIP::Ident},
                                                                Bourrage(4),
                                                                {CIP::Identifiant},
                                                                {CIP::MotDePasse},
                                                                {CIP::MotDePassePersonnalise},
                                                                {CIP::Adresse1},
                                                                {CIP::Adresse2},
                                                                {CIP::Adresse3},
                                                                {CIP::Adresse4},
                                                                {CIP::CodePostal},
                                                                {CIP::Ville},
                                                                Bourrage(1),
                                                                {CIP::NumeroPays},
                                                                {CIP::TelephoneFixe},
                                                                {CIP::IndicatifPortable},
                                                                {CIP::TelephonePortable},
                                                                {CIP::EMailParentAutorise},
                                                                {CIP::Numen},
                                                                {CIP::DerniereConnexion},
                                                                {CIP::IdentifiantENT},
                                                                {CIP::EMails},
                                                                {CIP::AutorisationCahierDeTextesIPR},
                                                                {CIP::TexteLibre},
                                                                Bourrage(3)};

bool LireInfosProfesseur564(const uint8_t* fichier, uint8_t* memoire);
bool EcrireInfosProfesseur564(const uint8_t* memoire, uint8_t* fichier);

inline constexpr TDispositionFichier DISPOSITIONS_INFOS_PROFESSEUR[] = {
    {{9, 0, 0, 0}, 564, PLACES_INFOS_PROFESSEUR_564, LireInfosProfesseur564, EcrireInfosProfesseur564},
    {{10, 0, 0, 0}, 752, PLACES_INFOS_PROFESSEUR_752},
    {{}, TAILLE_FICHIER_INFOS_PROFESSEUR, PLACES_INFOS_PROFESSEUR_804}};
// The same places without the two converters. They call the engine with this layout to move the
// plain fields; the first row above names the converters themselves, so going through it could
// lead back into them.
inline constexpr TDispositionFichier DISPOSITION_INFOS_PROFESSEUR_564_CHAMPS = {{}, 564, PLACES_INFOS_PROFESSEUR_564};

// The key numbers used elsewhere count from 2 in this order: 2 is the position, named by
// ClePosition, and 3 the coded login, the only unique one here, which
// IdentifiantUtiliseParAutreProfesseur searches. Inserting a row in front would break both.
inline constexpr TCleTable CLES_INFOS_PROFESSEUR[] = {
    {false, {KORVALE_SEGMENT(TArticleInfosProfesseur, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticleInfosProfesseur, Identifiant, ComparerLoginsCodes)}},
    {false, {{static_cast<uint16_t>(offsetof(TArticleInfosProfesseur, Numen)), 4, ComparerChainesSansCasse}}},
    {false, {KORVALE_SEGMENT(TArticleInfosProfesseur, IdentifiantENT, ComparerLoginsCodes)}}};

void InitialiserOctetsInfosProfesseur(uint8_t* article) {
  reinterpret_cast<TArticleInfosProfesseur*>(article)->IndicatifPortable.Ecrire("+33");
}

// The field changes a request carries as the field's file form.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_INFOS_PROFESSEUR[] = {{0x0201, CIP::Identifiant},
                                                                   {0x0205, CIP::Ville},
                                                                   {0x0206, CIP::CodePostal},
                                                                   {0x0207, CIP::TelephoneFixe},
                                                                   {0x0208, CIP::TelephonePortable},
                                                                   {0x0209, CIP::EMailParentAutorise},
                                                                   {0x020D, CIP::Numen},
                                                                   {0x020E, CIP::DerniereConnexion},
                                                                   {0x020F, CIP::IdentifiantENT},
                                                                   {0x0210, CIP::AutorisationCahierDeTextesIPR}};

// ---- Requests ----
inline constexpr TChampRequete LU_MOT_DE_PASSE_INFOS[] = {lu::Codee(16), lu::Octet};  // coded password, personalised
// Padding counts as a field, so the handler reads which address is meant at index 2. The text
// takes 51 bytes with its length, and the padding byte brings the integer to offset 52.
inline constexpr TChampRequete LU_EMAIL_INFOS[] = {lu::Texte(50), lu::Bourrage(1), lu::Entier};  // address, which one
inline constexpr TChampRequete LU_USAGES_INFOS[] = {lu::Entier, lu::Entier};                    // usages, which one
inline constexpr TChampRequete LU_USAGE_INFOS[] = {lu::Entier, lu::Entier, lu::Entier};         // bit, which one, value

// A teacher's own session may change its own password only.
bool ModifierMotDePasseInfosRecu(TContexteRequete& r) {
  // The current record is compared with the session's own, so the table must already stand on the
  // record the request names. A refusal returns false before anything is written. The password
  // arrives coded and is passed on as it is.
  return (EstGestionProfesseursAutorisee() || EstInfosProfesseurDeLaSession(r.Table().NumeroCourant())) &&
         ModifierMotDePasseInfosProfesseur(r.Texte(0), r.U8(1));
}

// The password row 0x0202 has no Autorise because its test is wider than that of the rows above
// it: a manager, or the teacher whose record it is. Its handler makes that test.
inline constexpr TRequeteTable REQUETES_INFOS_PROFESSEUR[] = {
    // Whole records and logins: the engine's rows, for a session that manages teachers only.
    {.Operation = 0x0100, .Autorise = EstGestionProfesseursAutorisee},
    {.Operation = 0x0200, .Autorise = EstGestionProfesseursAutorisee},
    {.Operation = 0x0201, .Autorise = EstGestionProfesseursAutorisee},
    {.Operation = 0x020F, .Autorise = EstGestionProfesseursAutorisee},
    {0x0202, LU_MOT_DE_PASSE_INFOS, ModifierMotDePasseInfosRecu, TFormeRequete::Parametre},
    {0x020A, LU_EMAIL_INFOS, [](TContexteRequete& r) { return ModifierEMailInfosProfesseur(r.Texte(0), r.I32(2)); },
     TFormeRequete::Parametre},
    {0x020B, LU_USAGES_INFOS,
     [](TContexteRequete& r) { return ModifierUsagesEMailInfosProfesseur(static_cast<uint8_t>(r.U32(0)), r.I32(1)); },
     TFormeRequete::Parametre},
    {0x020C, LU_USAGE_INFOS,
     [](TContexteRequete& r) {
       return ModifierUsageEMailInfosProfesseur(static_cast<uint8_t>(r.U32(0)), r.I32(1), static_cast<uint8_t>(r.U32(2)));
     },
     TFormeRequete::Parametre},
    // Not a code of the family: information records leave with their teachers.
    {0x0301, {}, Refuser},
};

}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_INFOS_PROFESSEUR = {
    .Extension = ".IFP",
    .Code = 12,
    .Compteur = 9,
    .Famille = 0x11,
    .RequetesChamps = CHAMPS_MODIFIES_INFOS_PROFESSEUR,
    .TailleMemoire = sizeof(TArticleInfosProfesseur),
    .Champs = CIP::CHAMPS,
    .Dispositions = DISPOSITIONS_INFOS_PROFESSEUR,
    .Cles = CLES_INFOS_PROFESSEUR,
    .ClePosition = 2,
    .Initialiser = InitialiserOctetsInfosProfesseur,
    .ApresChargement = VerifierInfosProfesseursApresChargement,
    .LireChampsCodes = EstGestionProfesseursAutorisee,
    .Requetes = REQUETES_INFOS_PROFESSEUR};
static_assert(EstDescriptionValide(DESCRIPTION_INFOS_PROFESSEUR));

namespace {
// Off by default, so a load deletes nothing. The value lasts from one load to the next until it is
// set again.
bool g_nettoyageInfosProfesseur = false;

uint8_t* OctetsInfosProfesseur(TArticleInfosProfesseur& a) { return reinterpret_cast<uint8_t*>(&a); }

// The one-text postal address of the oldest layout cut into the four lines: a text of at most
// 32 characters fills a line; a longer one is cut at its first space after position 32 when
// that space is at 33, otherwise at its last space within 33 characters (or at 32 without a
// space), so no address is lost.
void DecouperAdresseInfosProfesseur(std::string t, TArticleInfosProfesseur& a) {
  TTexteCourt<32>* lignes[] = {&a.Adresse1, &a.Adresse2, &a.Adresse3, &a.Adresse4};
  for (TTexteCourt<32>* ligne : lignes) {
    // Each line is emptied even once the text is used up, so none keeps an earlier value; that is
    // why the loop goes on instead of stopping.
    ligne->Ecrire("");
    if (t.empty()) continue;
    if (t.size() <= 32) {
      ligne->Ecrire(t);
      t.clear();
      continue;
    }
    size_t coupe = 32, reste = 33;  // the space at 33 is dropped
    if (t[32] != ' ') {
      const size_t espace = t.find_last_of(' ', 32);
      // A space at index 0 does not count as a cut, since it would leave the line empty; the text
      // is then cut at 32 with no character dropped.
      if (espace != std::string::npos && espace > 0) {
        coupe = espace;
        reste = espace + 1;
      } else {
        reste = 32;
      }
    }
    ligne->Ecrire(t.substr(0, coupe));
    t.erase(0, reste);
  }
}

bool LireInfosProfesseur564(const uint8_t* fichier, uint8_t* memoire) {
  TableInfosProfesseur().VersMemoire(DISPOSITION_INFOS_PROFESSEUR_564_CHAMPS, fichier, memoire, CM_Creation);
  auto& a = *reinterpret_cast<TArticleInfosProfesseur*>(memoire);
  // Offset 4 holds a length byte and 50 characters, ending at 54, so the flag is at 55. It only
  // says yes or no and becomes bit 0 of the usages. These bytes are padding in the places list, so
  // the engine's pass above does not carry them.
  a.EMails[0].Adresse.Ecrire(LireTexteCourt(fichier + 4, 50));
  a.EMails[0].Usages = fichier[55] != 0 ? 1 : 0;
  DecouperAdresseInfosProfesseur(LireTexteCourt(fichier + 113, 55), a);
  return true;
}

bool EcrireInfosProfesseur564(const uint8_t* memoire, uint8_t* fichier) {
  TableInfosProfesseur().VersFichier(DISPOSITION_INFOS_PROFESSEUR_564_CHAMPS, memoire, fichier, CM_Modification);
  const TArticleInfosProfesseur a = ArticleDeOctets<TArticleInfosProfesseur>(memoire);
  EcrireTexteCourt(fichier + 4, 50, a.EMails[0].Adresse.Lire());
  // Only the first of the three addresses has room here, and its usages shrink to one flag: 5 and
  // 1 are both written as 1.
  fichier[55] = a.EMails[0].Usages != 0 ? 1 : 0;
  std::string adresse;
  for (const TTexteCourt<32>* ligne : {&a.Adresse1, &a.Adresse2, &a.Adresse3, &a.Adresse4})
    if (!ligne->EstVide()) adresse += (adresse.empty() ? "" : " ") + ligne->Lire();
  EcrireTexteCourt(fichier + 113, 55, adresse);
  return true;
}

// The current record's field written under `operation`.
bool ModifierTexteInfosProfesseur(int16_t champ, std::string_view texte, uint16_t operation) {
  return TableInfosProfesseur().ModifierTexte(champ, texte, operation);
}
bool ModifierOctetInfosProfesseur(int16_t champ, uint8_t valeur, uint16_t operation) {
  return TableInfosProfesseur().ModifierChamp(champ, &valeur, operation);
}
// Entries are numbered from 1 for callers and in requests; the setters and the reader subtract 1
// only after this test.
bool EstEntreeEMailValide(int32_t numero) { return numero >= 1 && numero <= 3; }

std::string MajusculesSansPonctuationProfesseur(std::string_view texte) {
  std::bitset<256> retires;
  // Only these four characters go and a space stays: "D'Or-Val Sud" gives "DORVAL SUD".
  for (unsigned char c : {'\'', ',', '-', '_'}) retires.set(c);
  std::string r = TMethodesChaine::EnMajuscules(std::string(texte));
  TMethodesChaine::SupprimerCaracteres(r, retires);
  return r;
}

// Scheme loop: the login coded from `base`, then, while another teacher holds it (1000 tries
// at most; the last one is the answer), the base followed by 1, 2 ... or, for a drawn base, a
// new draw.
std::string IdentifiantLibreProfesseur(std::string base, std::string (*tirer)()) {
  std::string code = TLogin::CoderTexte(base);
  // With "MARTI" held by another teacher and "MARTI1" held too, the result is "MARTI2". The number
  // follows the base itself, not the previous try. A drawn base ignores the count and starts
  // afresh.
  for (int32_t i = 1; i <= 1000 && IdentifiantUtiliseParAutreProfesseur(code); ++i)
    code = TLogin::CoderTexte(tirer != nullptr ? tirer() : TMethodesChaine::EnMajuscules(base) + std::to_string(i));
  return code;
}
std::string TirerIdentifiantAleatoireProfesseur() { return TCustomCodage::GenererCodeAleatoire(5, true, false, false); }

}  // namespace

// ---------------------------------------------------------------- the table

void InitialiserInfosProfesseur() {
  EnregistrerTableDomaine(DESCRIPTION_INFOS_PROFESSEUR);
}

KORVALE_DEFINIR_ALIAS(ALIAS_INFOS_PROFESSEUR, TableInfosProfesseur, DESCRIPTION_INFOS_PROFESSEUR, CIP)

void InitialiserArticleInfosProfesseur(TArticleInfosProfesseur& article) {
  TableInfosProfesseur().InitialiserArticle(OctetsInfosProfesseur(article));
}

bool LireInfosProfesseurDeReference(uint32_t reference, TArticleInfosProfesseur& article) {
  // Filled first, so on a false return for record number 0 or a missing index the caller holds an
  // initialised article, not leftover bytes.
  InitialiserArticleInfosProfesseur(article);
  TTableDomaine& t = TableInfosProfesseur();
  return reference != 0 && t.Xi() != nullptr && CopierArticleXi(t.Xi(), reference, &article);
}

// ---------------------------------------------------------------- creation, rewrite, deletion

bool CreerInfosProfesseurNouveauProfesseur(std::string_view email, const std::string& identifiantCode,
                                           const std::string& motDePasseCode, uint8_t personnalise) {
  // The login and password come in already coded, and this generator returns its identifier coded
  // too, so all three are stored as they are.
  const std::string ent = GenererIdentifiantENTProfesseur();
  TArticleInfosProfesseur a;
  InitialiserArticleInfosProfesseur(a);
  a.EMails[0].Adresse.Ecrire(email);
  a.EMails[0].Usages = email.empty() ? 0 : 1;
  a.Identifiant.Ecrire(identifiantCode);
  a.MotDePasse.Ecrire(motDePasseCode);
  a.MotDePassePersonnalise = personnalise;
  a.IdentifiantENT.Ecrire(ent);
  return CreerInfosProfesseur(a);
}

// ---------------------------------------------------------------- setters

bool ModifierIdentifiantInfosProfesseur(const std::string& identifiantCode) {
  // For a field listed in CHAMPS_MODIFIES_INFOS_PROFESSEUR, its setter gives the operation code
  // written there. Changing one without the other would make a local change and a received request
  // disagree.
  return ModifierTexteInfosProfesseur(CIP::Identifiant, identifiantCode, 0x0201);
}

bool ModifierMotDePasseInfosProfesseur(const std::string& motDePasseCode, uint8_t personnalise) {
  TTableDomaine& t = TableInfosProfesseur();
  // Tested here because the next step writes straight into the current record, before the engine
  // is called at all.
  if (!t.Existe(t.NumeroCourant())) return false;
  // Both fields in one rewrite.
  InfosProfesseurCourant().MotDePassePersonnalise = personnalise;
  return ModifierTexteInfosProfesseur(CIP::MotDePasse, motDePasseCode, 0x0202);
}

bool ModifierVilleInfosProfesseur(std::string_view v) { return ModifierTexteInfosProfesseur(CIP::Ville, v, 0x0205); }
bool ModifierCodePostalInfosProfesseur(std::string_view v) {
  return ModifierTexteInfosProfesseur(CIP::CodePostal, v, 0x0206);
}
bool ModifierTelephoneFixeInfosProfesseur(std::string_view v) {
  return ModifierTexteInfosProfesseur(CIP::TelephoneFixe, v, 0x0207);
}
bool ModifierTelephonePortableInfosProfesseur(std::string_view v) {
  return ModifierTexteInfosProfesseur(CIP::TelephonePortable, v, 0x0208);
}
bool ModifierEMailParentAutoriseInfosProfesseur(uint8_t v) {
  return ModifierOctetInfosProfesseur(CIP::EMailParentAutorise, v, 0x0209);
}
bool ModifierNumenInfosProfesseur(std::string_view v) { return ModifierTexteInfosProfesseur(CIP::Numen, v, 0x020D); }
bool ModifierDerniereConnexionTexteInfosProfesseur(std::string_view v) {
  return ModifierTexteInfosProfesseur(CIP::DerniereConnexion, v, 0x020E);
}
bool ModifierIdentifiantENTInfosProfesseur(const std::string& v) {
  return ModifierTexteInfosProfesseur(CIP::IdentifiantENT, v, 0x020F);
}
bool ModifierAutorisationCahierDeTextesIPRInfosProfesseur(uint8_t v) {
  return ModifierOctetInfosProfesseur(CIP::AutorisationCahierDeTextesIPR, v, 0x0210);
}
bool ModifierIndicatifPortableInfosProfesseur(std::string_view v) {
  return ModifierTexteInfosProfesseur(CIP::IndicatifPortable, v, 0x0211);
}

bool ModifierUsagesEMailInfosProfesseur(uint8_t usages, int32_t numero) {
  TTableDomaine& t = TableInfosProfesseur();
  if (!EstEntreeEMailValide(numero) || !t.Existe(t.NumeroCourant())) return false;
  TEntreeEMailProfesseur emails[3];
  // The change is made in a copy of all three entries because EMails is one field: ModifierChamp
  // gets a pointer to the whole array, not to one entry. The current record stays as it was until
  // that call.
  std::memcpy(emails, InfosProfesseurCourant().EMails, sizeof(emails));
  emails[numero - 1].Usages = usages;
  return t.ModifierChamp(CIP::EMails, emails, 0x020B);
}

bool ModifierUsageEMailInfosProfesseur(int32_t bit, int32_t numero, uint8_t valeur) {
  TTableDomaine& t = TableInfosProfesseur();
  if (bit < 0 || bit > 7 || !EstEntreeEMailValide(numero) || !t.Existe(t.NumeroCourant())) return false;
  TEntreeEMailProfesseur emails[3];
  std::memcpy(emails, InfosProfesseurCourant().EMails, sizeof(emails));
  TEntreeEMailProfesseur& e = emails[numero - 1];
  const uint8_t masque = static_cast<uint8_t>(1u << bit);
  // From usages 1, setting bit 2 gives 5, and clearing bit 0 then gives 4. On an entry without an
  // address, a call to set a bit clears it instead, so no usage is gained there.
  e.Usages = valeur != 0 && !e.Adresse.EstVide() ? e.Usages | masque : e.Usages & ~masque;
  return t.ModifierChamp(CIP::EMails, emails, 0x020C);
}

bool ModifierEMailInfosProfesseur(std::string_view email, int32_t numero) {
  TTableDomaine& t = TableInfosProfesseur();
  if (!EstEntreeEMailValide(numero) || !t.Existe(t.NumeroCourant())) return false;
  TEntreeEMailProfesseur emails[3];
  std::memcpy(emails, InfosProfesseurCourant().EMails, sizeof(emails));
  TEntreeEMailProfesseur& e = emails[numero - 1];
  // Read before the write below, as afterwards the old state is gone. Replacing one address by
  // another leaves the usages alone; only going from empty to filled, or ending up empty, changes
  // them.
  const bool etaitVide = e.Adresse.EstVide();
  e.Adresse.Ecrire(email);
  // The usages follow in the same change: set by a first address, cleared with the address.
  if (etaitVide && !e.Adresse.EstVide()) e.Usages = 1;
  if (e.Adresse.EstVide()) e.Usages = 0;
  return t.ModifierChamp(CIP::EMails, emails, 0x020A);
}

std::string TexteDerniereConnexion(double date, std::string_view stocke) {
  const TDateDecodee d = DecoderDate(date);
  const THeureDecodee h = DecoderHeure(date);
  std::string texte = DeuxChiffres(d.Jour) + "/" + DeuxChiffres(d.Mois) + "/" + std::to_string(d.Annee);
  if (h.Heure != 0 || h.Minute != 0 || h.Seconde != 0)
    texte += " " + DeuxChiffres(h.Heure) + ":" + DeuxChiffres(h.Minute) + ":" + DeuxChiffres(h.Seconde);
  // 5 March 2024 at 14:07:09 gives "05/03/2024 14:07:09", which is 19 characters. At exactly
  // midnight the time is left out and padding brings the text to 19, so what the stored text holds
  // after its 19th character keeps its place.
  texte = TMethodesChaine::CompleterADroite(texte, 19);
  if (stocke.size() > 19) texte.append(stocke.substr(19));
  return texte.substr(0, 255);
}

bool ModifierDerniereConnexionInfosProfesseur(double date) {
  // The text already stored is handed in so that its part after the 19th character survives the
  // rewrite.
  return ModifierDerniereConnexionTexteInfosProfesseur(
      TexteDerniereConnexion(date, InfosProfesseurCourant().DerniereConnexion.Lire()));
}

void ModifierIndicatifPortableInfosProfesseurs(std::string_view indicatif) {
  // The comma operator drops each setter's result and answers false, so a record that could not be
  // changed does not end the walk.
  TableInfosProfesseur().Parcourir([&] { return ModifierIndicatifPortableInfosProfesseur(indicatif), false; });
}

TCrochetUnique<bool(uint32_t reference, int32_t ligne, const std::string& adresse)>& ModificationAdresseInfosProfesseur() {
  static TCrochetUnique<bool(uint32_t reference, int32_t ligne, const std::string& adresse)> crochet{"ModificationAdresseInfosProfesseur"};
  return crochet;
}

bool ModifierAdresseInfosProfesseur(int32_t ligne, std::string_view adresse) {
  TTableDomaine& t = TableInfosProfesseur();
  // Without an installed hook nothing is changed and the answer is false. The write is left to the
  // hook; here the text is only cut to 32, the size of one address line.
  if (ligne < 1 || ligne > 4 || !ModificationAdresseInfosProfesseur() || !t.Existe(t.NumeroCourant())) return false;
  return ModificationAdresseInfosProfesseur()(t.NumeroCourant(), ligne, std::string(adresse.substr(0, 32)));
}

// ---------------------------------------------------------------- readers

std::string DonnerIdentifiantInfosProfesseur(const TArticleInfosProfesseur& a) {
  return a.Identifiant.EstVide() ? std::string() : TLogin::DecoderTexte(a.Identifiant.Lire());
}
std::string DonnerIdentifiantENTInfosProfesseur(const TArticleInfosProfesseur& a) {
  return a.IdentifiantENT.EstVide() ? std::string() : TLogin::DecoderTexte(a.IdentifiantENT.Lire());
}
std::string DonnerMotDePasseInfosProfesseur(const TArticleInfosProfesseur& a) {
  return a.MotDePasse.EstVide() ? std::string() : TMotDePasse::DecoderTexte(a.MotDePasse.Lire());
}
std::string DonnerMotDePasseAfficheInfosProfesseur(const TArticleInfosProfesseur& a) {
  // A personalised password is replaced by five stars whatever its length; any other is decoded
  // and returned in plain text.
  return a.MotDePassePersonnalise ? "*****" : DonnerMotDePasseInfosProfesseur(a);
}
std::string DonnerEMailInfosProfesseur(const TArticleInfosProfesseur& a, int32_t numero) {
  return EstEntreeEMailValide(numero) ? a.EMails[numero - 1].Adresse.Lire() : std::string();
}
std::string DonnerTelephoneFixeInfosProfesseur(const TArticleInfosProfesseur& a) {
  return FormaterNumeroTelephone(a.TelephoneFixe.Lire());
}
std::string DonnerTelephonePortableInfosProfesseur(const TArticleInfosProfesseur& a, bool avecIndicatif) {
  // Only the prefix's bytes are passed, not the number, so the number has to come from the bytes
  // behind them: TelephonePortable must stay right after IndicatifPortable in the record.
  return FormaterNumeroTelephoneAvecIndicatif(a.IndicatifPortable.Octets, avecIndicatif);
}

// ---------------------------------------------------------------- logins

bool IdentifiantUtiliseParAutreProfesseur(const std::string& identifiantCode) {
  TTableDomaine& t = TableInfosProfesseur();
  if (t.Xi() == nullptr) return false;
  // With no current teacher this is 0, and any match counts as another's. Otherwise the teacher's
  // own record is left out, so generating again may give the login already held.
  const uint32_t propre = ProfesseurCourantExiste() ? ProfesseurCourant().InfosProfesseur : 0;
  TArticleInfosProfesseur modele;
  InitialiserArticleInfosProfesseur(modele);
  modele.Identifiant.Ecrire(identifiantCode);
  TParcoursXi parcours;
  // The search starts in key 3 at the place of the wanted login, so the first record met decides:
  // either its login is equal, or the login is free.
  CommencerParcoursDepuisXi(parcours, t.Xi(), 3, &modele);
  const uint8_t* adresse = nullptr;
  if (!ParcoursSuivantAdresseXi(parcours, adresse)) return false;
  const auto* trouve = reinterpret_cast<const TArticleInfosProfesseur*>(adresse);
  if (TCustomCodage::ComparerChainesCodees(trouve->Identifiant.Lire(), identifiantCode) != 0) return false;
  return parcours.numero != propre;
}

std::string TexteBaseIdentifiantProfesseur(std::string_view nom, std::string_view prenom, bool initiales) {
  const std::string n = MajusculesSansPonctuationProfesseur(nom);
  const std::string p = MajusculesSansPonctuationProfesseur(prenom);
  std::string b;
  // For "DUPONT" and "MARIE", initials give "DUPMA" and the other form "DUPONT". A short name
  // borrows from the first name: "LE" gives "LEMAR".
  if (initiales)
    b = n.substr(0, 3) + p.substr(0, 2);
  else
    b = n.size() > 4 ? n : n + p.substr(0, 5 - n.size());
  // Reached with short or missing names, and also with no current teacher: the base is filled to
  // five characters, one draw for each.
  while (b.size() <= 4) {
    uint8_t chiffre = 0;
    TirerOctetsAleatoires(&chiffre, 1, 8);
    b += static_cast<char>('0' + chiffre);
  }
  return b;
}

namespace {
std::string IdentifiantSchemaProfesseur(bool initiales) {
  std::string nom, prenom;
  if (ProfesseurCourantExiste()) {
    nom = ProfesseurCourant().Nom.Lire();
    prenom = ProfesseurCourant().Prenom.Lire();
  }
  return IdentifiantLibreProfesseur(TexteBaseIdentifiantProfesseur(nom, prenom, initiales), nullptr);
}
}  // namespace

std::string GenererIdentifiantNomProfesseur() { return IdentifiantSchemaProfesseur(false); }
std::string GenererIdentifiantInitialesProfesseur() { return IdentifiantSchemaProfesseur(true); }
std::string GenererIdentifiantAleatoireProfesseur() {
  return IdentifiantLibreProfesseur(TirerIdentifiantAleatoireProfesseur(), TirerIdentifiantAleatoireProfesseur);
}

bool EstIdentifiantENTAcceptable(std::string_view candidat) {
  TTableDomaine& t = TableInfosProfesseur();
  if (t.Xi() == nullptr) return true;
  const std::string c = TMethodesChaine::CompleterADroite(std::string(candidat.substr(0, 16)), 16);
  TParcoursXi parcours;
  CommencerParcoursXi(parcours, t.Xi(), 1);
  const uint8_t* adresse = nullptr;
  while (ParcoursSuivantAdresseXi(parcours, adresse)) {
    const std::string ent =
        DonnerIdentifiantENTInfosProfesseur(ArticleDeOctets<TArticleInfosProfesseur>(adresse));
    // An identifier stored with fewer than 16 characters, or none, is compared as 16 blanks, so
    // the loop below has 16 characters to read on this side.
    const std::string comparaison = ent.size() > 15 ? ent.substr(0, 16) : std::string(16, ' ');
    int32_t differences = 0, somme = 0;
    for (size_t i = 0; i < 16; ++i)
      if (c[i] != comparaison[i]) {
        ++differences;
        somme += std::abs(int32_t(static_cast<uint8_t>(c[i])) - int32_t(static_cast<uint8_t>(comparaison[i])));
      }
    // Refused only when both totals are small. One differing character, 8 against 9, counts 1
    // difference and a sum of 1 and is refused, as is an equal identifier; A against Z in one
    // place gives a sum of 25 and passes.
    if (somme < 10 && differences < 5) return false;
  }
  return true;
}

std::string GenererIdentifiantENTProfesseur() {
  std::string candidat;
  // Draws go on until one is far enough from the stored identifiers, with no count of tries. The
  // check works on plain text, so the coding comes last.
  do candidat = TCustomCodage::GenererCodeAleatoire(16, true, true, false);
  while (!EstIdentifiantENTAcceptable(candidat));
  return TLogin::CoderTexte(candidat);
}

// ---------------------------------------------------------------- after load

void DefinirNettoyageInfosProfesseurApresChargement(bool nettoyer) { g_nettoyageInfosProfesseur = nettoyer; }

void VerifierInfosProfesseursApresChargement() {
  if (!g_nettoyageInfosProfesseur) return;
  TTableDomaine& t = TableInfosProfesseur();
  t.Parcourir([&t] {
    // Whatever the reference test consults has to be in place when this runs, or records still in
    // use would look unreferenced and be deleted.
    if (!EstInfosProfesseurReferencee(t.NumeroCourant())) t.Supprimer();
    return false;
  });
}

KORVALE_ATTEINDRE_CROCHETS(KorInfosProfesseur_ModificationAdresseInfosProfesseur, ModificationAdresseInfosProfesseur())

}  // namespace korvale
