/*
 * Keeps one record per SMS and recipient and drives a sending from preparation to result. The
 * CreerSMS functions for guardians, teachers, staff and internship masters choose the person and
 * number, then go through AjouterDestinataire, which creates the record and appends the matching
 * entry to the caller's list. EnvoyerSMSEtAfficherResultat then passes that list to the gateway,
 * removes the records of entries not transmitted and writes the other states back. List and
 * records are tied by the identifier alone. The table's current record is shared state: searches
 * and creations move it, and SMSCourant reads it straight afterwards.
 */
#include "messaging/sms/KorSMS.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorInfosAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// The SMS type is a reference to one fixed table, but the recipient is declared as a plain value
// because its table depends on Genre. DESTINATAIRE_SMS and the converters below supply what this
// list cannot say about it.
#define CHAMPS_SMS(X)                                                                                          \
  X(Ident, champ::Valeur) X(Identifiant, champ::Texte) X(Date, champ::Valeur) X(Genre, champ::Valeur)          \
  X(Destinataire, champ::Valeur) X(SMSType, champ::Reference(".STY").Effacer()) X(Message, champ::Texte)                 \
  X(Nom, champ::Texte) X(Numero, champ::Texte) X(Etat, champ::Valeur) X(LibelleEtat, champ::Texte)             \
  X(DonneeEtat1, champ::Valeur) X(DonneeEtat2, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampSMS, TArticleSMS, CHAMPS_SMS)
#undef CHAMPS_SMS

namespace {
namespace CSMS = ChampSMS;
using ASMS = TArticleSMS;
// A key's number is its index in CLES_SMS plus 2, as the list starts at key 2: the identifier at
// index 1 is key 3, the recipient at index 4 is key 6. Reordering that list means changing these
// constants too.
constexpr int32_t CLE_IDENTIFIANT = 3, CLE_DESTINATAIRE = 6;
constexpr uint32_t OFFSET_DESTINATAIRE = 36;  // on file, in both layouts

// A recipient record's deletion takes the SMS sent to him (a student's guardians, a teacher, a staff
// member, an internship master): an SMS kept would name the next record given his number. A guardian
// person (kind 2) is named by no record.
inline constexpr TGenreReference GENRES_DESTINATAIRE[] = {{GDS_ResponsableEleve, ".ELE", TRegleSuppression::Cascade},
                                                          {GDS_Professeur, ".PRO", TRegleSuppression::Cascade},
                                                          {GDS_Personnel, ".AGE", TRegleSuppression::Cascade},
                                                          {GDS_MaitreDeStage, ".MDS", TRegleSuppression::Cascade}};

// The table of a recipient kind's records; null for a guardian person and unknown kinds.
const char* ExtensionDestinataire(uint8_t genre) { return TableDuGenre(GENRES_DESTINATAIRE, genre); }

// The fields but the recipient, whose table follows its kind (placed by the converters).
inline constexpr TPlaceFichier PLACES_SMS[] = {
    {CSMS::Ident},  {CSMS::Identifiant}, Bourrage(4),     {CSMS::Date},        {CSMS::Genre},    Bourrage(3),
    Bourrage(4),    {CSMS::SMSType},     {CSMS::Message}, {CSMS::Nom},         {CSMS::Numero},   Bourrage(3),
    {CSMS::Etat},   {CSMS::LibelleEtat}, Bourrage(3),     {CSMS::DonneeEtat1}, {CSMS::DonneeEtat2}};
// Before 9.0.0: the name held 41 characters.
inline constexpr TPlaceFichier PLACES_SMS_AVANT_9[] = {
    {CSMS::Ident},  {CSMS::Identifiant}, Bourrage(4),     {CSMS::Date},     {CSMS::Genre},       Bourrage(3),
    Bourrage(4),    {CSMS::SMSType},     {CSMS::Message}, {CSMS::Nom, 42},  {CSMS::Numero},      {CSMS::Etat},
    {CSMS::LibelleEtat}, Bourrage(3),    {CSMS::DonneeEtat1}, {CSMS::DonneeEtat2}};
// The places add up to the size: the message starts at 44 and takes 161 bytes, the name runs from
// 205 to 252, the number to 273, three bytes of padding bring the state to 276, and the last value
// ends at 392.
inline constexpr TDispositionFichier CHAMPS_SMS_392 = {.Taille = 392, .Places = PLACES_SMS};
// With a name of 42 bytes instead of 47, the number ends at 268, already a multiple of 4, so the
// state follows without padding. The reason ends at 373, padding leads to 376 and the two values
// end at 384. Everything before the name keeps its place, hence one recipient offset for both
// layouts.
inline constexpr TDispositionFichier CHAMPS_SMS_384 = {.Taille = 384, .Places = PLACES_SMS_AVANT_9};

// Turns the recipient's ident on file into a record number in memory. It must run after
// VersMemoire, because it picks the table from the Genre which that call has just filled. A kind
// without a table gives 0 and the ident on file is not read.
void LireDestinataire(const uint8_t* fichier, uint8_t* memoire) {
  ASMS& a = *reinterpret_cast<ASMS*>(memoire);
  const char* extension = ExtensionDestinataire(a.Genre);
  a.Destinataire = extension == nullptr ? 0
                                        : DonnerReferenceIdentFichierServie(
                                              extension, octets_le::LireU32(fichier + OFFSET_DESTINATAIRE));
}
bool LireSMS(const uint8_t* fichier, uint8_t* memoire) {
  TableSMS().VersMemoire(CHAMPS_SMS_392, fichier, memoire, CM_Creation);
  LireDestinataire(fichier, memoire);
  return true;
}
// Same path as LireSMS with the older layout; from here on the record in memory has the same form
// whatever the file's age.
bool LireSMSAvant9(const uint8_t* fichier, uint8_t* memoire) {
  TableSMS().VersMemoire(CHAMPS_SMS_384, fichier, memoire, CM_Creation);
  LireDestinataire(fichier, memoire);
  return true;
}
// The reverse of the reading: the record number in memory becomes an ident again, put in the four
// bytes that the layout leaves as padding at offset 36. A kind without a table or a recipient of 0
// writes 0, so no lookup is made for record 0.
bool EcrireSMS(const uint8_t* memoire, uint8_t* fichier) {
  TableSMS().VersFichier(CHAMPS_SMS_392, memoire, fichier, CM_Modification);
  const ASMS& a = ArticleDeOctets<ASMS>(memoire);
  const char* extension = ExtensionDestinataire(a.Genre);
  octets_le::EcrireU32(fichier + OFFSET_DESTINATAIRE,
                       extension == nullptr || a.Destinataire == 0 ? 0 : DonnerIdentTableServie(extension, a.Destinataire));
  return true;
}

// Each reader matches its file size, but both entries share EcrireSMS, which fills the 392-byte
// form. A base read with 384-byte records is therefore written in the newer layout.
inline constexpr TDispositionFichier DISPOSITIONS_SMS[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 384, .Lire = LireSMSAvant9, .Ecrire = EcrireSMS},
    {.Taille = 392, .Lire = LireSMS, .Ecrire = EcrireSMS}};
// The leading flag marks the unique key: the identifier alone has it, so dates, states and
// recipients may repeat. The identifier is compared without regard to case, which makes "AB1" and
// "ab1" the same SMS. In the last key the kind comes first, because equal record numbers in two
// recipient tables are different people.
inline constexpr TCleTable CLES_SMS[] = {
    {false, {KORVALE_SEGMENT(ASMS, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(ASMS, Identifiant, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(ASMS, Date, ComparerReels)}},
    {false, {KORVALE_SEGMENT(ASMS, Etat, ComparerEntiers), KORVALE_SEGMENT(ASMS, LibelleEtat, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(ASMS, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(ASMS, Destinataire, ComparerCardinaux)}}};
// The message is a single field with a request of its own, so it is described here, whereas the
// state and the SMS type have handlers in REQUETES_SMS. The code 0x0202 is also the one
// ModifierMessageSMS passes.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_SMS[] = {{0x0202, CSMS::Message}};
// Tells the table that Genre selects which table Destinataire points into, and with which deletion
// rule.
inline constexpr TReferenceParGenre DESTINATAIRE_SMS = {CSMS::Genre, CSMS::Destinataire, GENRES_DESTINATAIRE};

// A recipient or SMS type ident of a request: the record it names, 0 when none.
uint32_t ReferenceRecue(const char* extension, uint32_t ident) {
  return extension == nullptr || ident == 0 ? 0 : DonnerReferenceIdentFichierServie(extension, ident);
}
// 0x806D0100: identifier, date, kind, recipient, SMS type, message, name, number.
inline constexpr TChampRequete LU_CREATION_SMS[] = {lu::Texte(15), lu::Reel,      lu::Octet,     lu::Bourrage(3),
                                                    lu::Entier,    lu::Entier,    lu::Texte(160), lu::Texte(46),
                                                    lu::Texte(20)};
// The indexes follow LU_CREATION_SMS, where the padding counts as an entry: the kind is 2, the
// padding 3, so the recipient is 4 and the SMS type 5. The kind must be read first, since it
// decides in which table the recipient's ident is looked up.
bool CreerSMSRecu(TContexteRequete& r) {
  const uint8_t genre = r.U8(2);
  return CreerSMS(r.Texte(0), genre, ReferenceRecue(ExtensionDestinataire(genre), r.U32(4)), r.Texte(8), r.Texte(7),
                  r.Texte(6), ReferenceRecue(".STY", r.U32(5)), r.Reel(1));
}
// 0x806D0203 on the parameter's record: state at 0, its reason at 4, the two values at 112.
bool ModifierEtatRecu(TContexteRequete& r) {
  // Padding takes index 2 here, so the two values are 3 and 4. Their offset of 112 comes from 4
  // bytes of state, 101 of reason and 7 of padding.
  return ModifierEtatSMS(SMSCourant().Ident, r.I32(0), r.Texte(1), r.U32(3), r.U32(4));
}
inline constexpr TChampRequete LU_ETAT_SMS[] = {lu::Entier, lu::Texte(100), lu::Bourrage(7), lu::Entier, lu::Entier};
inline constexpr TChampRequete LU_SMS_TYPE[] = {lu::Entier};
// A default creation is answered with success but creates nothing, as an SMS needs a recipient and
// a text. The requests in Parametre form work on the current record, so their handlers take the
// ident from SMSCourant.
inline constexpr TRequeteTable REQUETES_SMS[] = {
    {OP_CREER_PAR_DEFAUT, {}, [](TContexteRequete&) { return true; }},
    {OP_CREER, LU_CREATION_SMS, CreerSMSRecu},
    {0x0203, LU_ETAT_SMS, ModifierEtatRecu, TFormeRequete::Parametre},
    {0x0204, LU_SMS_TYPE,
     [](TContexteRequete& r) { return ModifierSMSTypeDeSMS(SMSCourant().Ident, ReferenceRecue(".STY", r.U32(0))); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, [](TContexteRequete&) { return SupprimerSMSCourant(), true; }, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, SupprimerTousRequete<SupprimerSMSCourant>}};

// Only a guardian's SMS goes to another base, and only when its student is there; the same
// identifier is never created twice.
void ImporterSMSOctets(const uint8_t* article, uint32_t identifiant, TImportateurAutreBase& importateur) {
  const ASMS& autre = ArticleDeOctets<ASMS>(article);
  if (autre.Genre != GDS_ResponsableEleve || TableSMS().Xi() == nullptr) return;
  // Record numbers differ from one base to the other, so the student is translated first; 0 means
  // that he has no counterpart here and the SMS is left out.
  const uint32_t eleve = TraduireReferenceImport(importateur.Translateur, ".ELE", autre.Destinataire);
  if (eleve == 0) return;
  if (RechercherSMSParIdentifiant(autre.Identifiant.Lire())) return;
  // CreerSMS starts the copy in state -1 with an empty reason; the source's state and its two
  // values are not passed on. The translation is recorded only after a successful creation, when
  // NumeroCourant is the new record.
  if (CreerSMS(autre.Identifiant.Lire(), autre.Genre, eleve, autre.Numero.Lire(), autre.Nom.Lire(), autre.Message.Lire(),
               TraduireReferenceImport(importateur.Translateur, ".STY", autre.SMSType), autre.Date))
    importateur.Translateur.AjouterTraduction(".SMS", identifiant, TableSMS().NumeroCourant());
}

// One record and one sending entry for a recipient: the identifier from the running count (one
// not yet in the table), the record created now; the count goes back when the creation fails.
bool AjouterDestinataire(uint8_t genre, uint32_t destinataire, const std::string& nom, const std::string& numero,
                         std::string_view message, uint32_t smsType, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
  // Tested before the count is raised, so a full list leaves the record table, the list and the
  // count as they were.
  if (nombre >= NOMBRE_MAX_SMS_A_ENVOYER) return false;
  ++nombre;
  std::string identifiant;
  {
    // The searches in the loop move the current record. The position object lives for this block
    // alone and is gone before CreerSMS makes the new record current, which SMSCourant below
    // relies on.
    TTableDomaine::TPosition position(TableSMS());
    do identifiant = GenererIdentifiantSMS(nombre);
    while (RechercherSMSParIdentifiant(identifiant));
  }
  if (!CreerSMS(identifiant, genre, destinataire, numero, nom, message, smsType, MaintenantCalendrier())) {
    --nombre;
    return false;
  }
  // The entry is filled from the stored record, not from the arguments, so that what is sent is
  // what was kept: a message of 200 characters goes out with the 160 of its field.
  const ASMS& a = SMSCourant();
  // The list grows but is not shortened, so it may hold more entries than nombre counts; readers
  // must stop at nombre. With nombre raised from 0 to 1 on an empty list, it gets one entry, at
  // index 0.
  if (liste.size() < nombre) liste.resize(nombre);
  TypeSMSAEnvoyer& e = liste[nombre - 1];
  // A reused list may still hold an earlier sending's entry at this place; resetting it keeps the
  // old transmission result from being taken for the new one.
  e = TypeSMSAEnvoyer{};
  e.Identifiant = a.Identifiant.Lire();
  e.Telephone = a.Numero.Lire();
  e.Message = a.Message.Lire();
  e.Etat = a.Etat;
  e.LibelleEtat = a.LibelleEtat.Lire();
  e.DonneeEtat1 = a.DonneeEtat1;
  e.DonneeEtat2 = a.DonneeEtat2;
  return true;
}

// Empty parts are skipped together with their space: a missing civility gives the bare name, and
// {"A", "", "B"} gives "A B".
std::string Joindre(std::initializer_list<std::string> parties) {
  std::string texte;
  for (const std::string& p : parties)
    if (!p.empty()) texte += (texte.empty() ? "" : " ") + p;
  return texte;
}

// Person `rang` of a guardian record takes SMS here: he accepts them, his mobile is usable, and
// he is not a person 2 sharing the number of a person 1 who takes them.
bool PersonneJointe(const TArticleResponsable& r, int32_t rang) {
  const TPersonneResponsable& p = PersonneResponsable(r, rang);
  if (p.DestinataireSMS == 0 || !EstNumeroSMSUtilisable(p.IndicatifPortable.Lire(), p.TelephonePortable.Lire()))
    return false;
  const TPersonneResponsable& premiere = PersonneResponsable(r, 1);
  // The numbers are compared in gateway form, so the same digits under two different prefixes
  // count as two telephones. Person 1 passes this line whatever his number, as the rule concerns
  // rank 2 alone.
  return rang != 2 || premiere.DestinataireSMS == 0 ||
         NormaliserNumeroSMS(premiere.IndicatifPortable.Lire(), premiere.TelephonePortable.Lire()) !=
             NormaliserNumeroSMS(p.IndicatifPortable.Lire(), p.TelephonePortable.Lire());
}
std::string NumeroPersonne(const TArticleResponsable& r, int32_t rang) {
  const TPersonneResponsable& p = PersonneResponsable(r, rang);
  return NormaliserNumeroSMS(p.IndicatifPortable.Lire(), p.TelephonePortable.Lire());
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_SMS = {.Extension = ".SMS",
                                                     .Code = 61,
                                                     .Compteur = 60,
                                                     .Famille = 0x6D,
                                                     .RequetesChamps = CHAMPS_MODIFIES_SMS,
                                                     .TailleMemoire = sizeof(ASMS),
                                                     .Champs = CSMS::CHAMPS,
                                                     .Dispositions = DISPOSITIONS_SMS,
                                                     .Cles = CLES_SMS,
                                                     .ClePosition = 2 /* not the last key */,
                                                     .CreerParDefaut = [] {},
                                                     .Requetes = REQUETES_SMS,
                                                     .ReferenceParGenre = &DESTINATAIRE_SMS};
static_assert(EstDescriptionValide(DESCRIPTION_SMS));

// Registers the table, then connects it to the modules that need it through their hooks, so that
// they do not call this one directly.
void InitialiserSMS() {
  EnregistrerTableDomaine(DESCRIPTION_SMS);
  ImportsAutreBase().Installer(".SMS", "KorSMS", ImporterSMSOctets);
  // A deleted student's or teacher's SMS go by their kind's rule at its step of the deletion (a
  // staff member's or an internship master's as he goes); a student moved to the history keeps his.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorSMS", [](uint32_t eleve, bool historique) {
    // Moving a student to the history takes the same hook with historique true, in which case
    // nothing is released.
    if (!historique) LibererReferencesDans(".ELE", eleve, ".SMS");
  });
  CrochetsProfesseur().SupprimerSMS.Enregistrer(
      "KorSMS", [](uint32_t professeur) { LibererReferencesDans(".PRO", professeur, ".SMS"); });
  // Agents and guardians get the very test used for the sending, so a number accepted there is one
  // that the gateway form can be built from.
  const auto regle = [](const std::string& indicatif, const std::string& numero) {
    return EstNumeroSMSUtilisable(indicatif, numero);
  };
  CrochetsAgent().EstNumeroSMSValide.Installer("KorSMS", regle);
  ServicesResponsable().EstNumeroSMSValide.Installer("KorSMS", regle);
}

// Defines the accessors that ALIAS_SMS declares in the header, such as TableSMS, SMSCourant and
// RechercherSMS, for this table description.
KORVALE_DEFINIR_ALIAS(ALIAS_SMS, TableSMS, DESCRIPTION_SMS, CSMS)

bool RechercherSMSParIdentifiant(std::string_view identifiant) {
  // Searches with a model record in which the identifier alone is filled, since key 3 reads
  // nothing else. The cut to 15 characters matches the one in CreerSMS, so a longer string still
  // finds the record created from it. When found, that record becomes the current one.
  ASMS modele{};
  modele.Identifiant.Ecrire(identifiant.substr(0, 15));
  return TableSMS().Rechercher(CLE_IDENTIFIANT, OctetsArticle(modele));
}

bool CreerSMS(std::string_view identifiant, uint8_t genre, uint32_t destinataire, std::string_view numero,
              std::string_view nom, std::string_view message, uint32_t smsType, TDateTime date) {
  ASMS a{};
  // Set explicitly because a zeroed record would carry state 0, whereas -1 is the state of a new
  // SMS.
  a.Etat = -1;
  a.Identifiant.Ecrire(identifiant.substr(0, 15));
  a.Date = date;
  a.Genre = genre;
  // A kind without a table keeps no recipient, whatever the caller passed: the number could not be
  // turned into an ident when the record is written.
  a.Destinataire = ExtensionDestinataire(genre) == nullptr ? 0 : destinataire;
  a.SMSType = smsType;
  a.Message.Ecrire(message.substr(0, 160));
  a.Nom.Ecrire(nom.substr(0, 46));
  a.Numero.Ecrire(numero.substr(0, 20));
  return TableSMS().Creer(OctetsArticle(a));
}
bool ModifierMessageSMS(uint32_t ident, std::string_view message) {
  return TableSMS().ModifierTexteDeIdent(ident, CSMS::Message, message.substr(0, 160), 0x0202);
}
// Edits a copy of the current record and hands it back whole, instead of writing in place: the
// state and its reason make up key 5. The record of ident stays the current one, so callers lose
// their former position.
bool ModifierEtatSMS(uint32_t ident, int32_t etat, std::string_view libelle, uint32_t donnee1, uint32_t donnee2) {
  if (!RechercherSMS(ident)) return false;
  ASMS a = SMSCourant();
  a.Etat = etat;
  a.LibelleEtat.Ecrire(libelle.substr(0, 100));
  a.DonneeEtat1 = donnee1;
  a.DonneeEtat2 = donnee2;
  return TableSMS().ModifierArticle(OctetsArticle(a), 0x0203);
}
bool ModifierSMSTypeDeSMS(uint32_t ident, uint32_t smsType) {
  if (!RechercherSMS(ident)) return false;
  ASMS a = SMSCourant();
  a.SMSType = smsType;
  return TableSMS().ModifierArticle(OctetsArticle(a), 0x0204);
}
bool SupprimerSMS(uint32_t ident) {
  if (!RechercherSMS(ident)) return false;
  TableSMS().Supprimer();
  // Success is judged by looking for the ident again: true means that the record is really gone.
  return !RechercherSMS(ident);
}
// The model carries the recipient, the second part of key 6, while the kind is passed apart as the
// first. The matching record numbers are looked up before the walk calls traitement.
bool ParcourirSMSDe(uint8_t genre, uint32_t destinataire, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableSMS();
  ASMS modele{};
  modele.Destinataire = destinataire;
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_DESTINATAIRE, &ASMS::Genre, genre, modele, &ASMS::Destinataire),
                            traitement);
}

bool EstNumeroSMSUtilisable(std::string_view indicatif, std::string_view numero) {
  // The prefix matters only for nine-character numbers: "0123456789" passes with any prefix or
  // none, "123456789" passes with "+212" and fails with "+33". An empty number fails here, and so
  // does one written with spaces between its pairs of digits.
  if (numero.size() != 10 && !(numero.size() == 9 && indicatif == "+212")) return false;
  return std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         numero.find_first_not_of('0') != std::string_view::npos;
}
// For "+33" and "0123456789" the first character is dropped and the prefix put in front, giving
// "+33123456789". Without a prefix, or when the number is not usable, the number comes back
// unchanged. The cut to 20 is the size of the record's Numero field.
std::string NormaliserNumeroSMS(std::string_view indicatif, std::string_view numero) {
  const std::string forme = !indicatif.empty() && EstNumeroSMSUtilisable(indicatif, numero)
                                ? std::string(indicatif) + std::string(numero.substr(1))
                                : std::string(numero);
  return forme.substr(0, 20);
}

namespace {
// The persons of student `eleve`'s guardian record who take SMS (1 then 2), each with its name.
std::vector<std::pair<int32_t, std::string>> PersonnesJointesEleve(uint32_t eleve, TArticleResponsable& r) {
  std::vector<std::pair<int32_t, std::string>> personnes;
  if (!ExisteEleve(eleve)) return personnes;
  const uint32_t responsable = CopieArticle<TArticleEleve>(TableEleve(), eleve).Responsables;
  if (responsable == 0 || !TableResponsable().Existe(responsable)) return personnes;
  r = CopieArticle<TArticleResponsable>(TableResponsable(), responsable);
  for (int32_t rang : {1, 2}) {
    if (!PersonneJointe(r, rang)) continue;
    const TPersonneResponsable& p = PersonneResponsable(r, rang);
    personnes.emplace_back(rang, Joindre({DonnerLibelleCivilite(p.Civilite), p.Nom.Lire()}));
  }
  return personnes;
}
}  // namespace

// True when at least one entry was added, even if another person's creation failed. The recipient
// stored is the student, not the guardian record, so both parents' SMS are found under him by key
// 6. Ranks are appended to personnes, which is not emptied first.
bool CreerSMSResponsablesEleve(uint32_t eleve, uint32_t smsType, std::string_view message,
                               std::vector<int32_t>& personnes, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
  const uint32_t depart = nombre;
  TArticleResponsable r{};
  // The list of persons is built once, before the first pass, so r is already filled when
  // NumeroPersonne reads it.
  for (const auto& [rang, nom] : PersonnesJointesEleve(eleve, r))
    if (AjouterDestinataire(GDS_ResponsableEleve, eleve, nom, NumeroPersonne(r, rang), message, smsType, liste, nombre))
      personnes.push_back(rang);
  return nombre > depart;
}

std::vector<std::string> DonnerPersonnesJointesSMSEleve(uint32_t eleve) {
  std::vector<std::string> noms;
  TArticleResponsable r{};
  // Shares its helper with the creation, so the names shown to the user and the persons written to
  // follow the same rules.
  for (auto& personne : PersonnesJointesEleve(eleve, r)) noms.push_back(std::move(personne.second));
  return noms;
}

bool CreerSMSProfesseur(uint32_t professeur, uint32_t smsType, std::string_view message, TypeListeSMSAEnvoyer& liste,
                        uint32_t& nombre) {
  // The order counts: existence is checked before the teacher's own agreement to receive SMS is
  // read from his record.
  if (professeur == 0 || !TableProfesseur().Existe(professeur) || !EstDestinataireSMSProfesseurDeReference(professeur))
    return false;
  const auto [indicatif, numero] = DonnerTelephoneSMSProfesseurDeReference(professeur);
  return AjouterDestinataire(GDS_Professeur, professeur, DonnerNomProfesseurDeReference(professeur, false, 0),
                             NormaliserNumeroSMS(indicatif, numero), message, smsType, liste, nombre);
}

bool CreerSMSPersonnel(uint32_t agent, uint32_t smsType, std::string_view message, TypeListeSMSAEnvoyer& liste,
                       uint32_t& nombre) {
  if (agent == 0 || !TableAgent().Existe(agent)) return false;
  const uint32_t infos = CopieArticle<TArticleAgent>(TableAgent(), agent).InfosAgent;
  // Stays empty when the agent has no information record; the SMS is still created, with an empty
  // number. The number comes from the fields kept for SMS in that record.
  std::string numero;
  if (infos != 0 && TableInfosAgent().Existe(infos)) {
    const TArticleInfosAgent i = CopieArticle<TArticleInfosAgent>(TableInfosAgent(), infos);
    numero = NormaliserNumeroSMS(i.IndicatifSMS.Lire(), i.NumeroSMS.Lire());
  }
  return AjouterDestinataire(GDS_Personnel, agent, DonnerNomAgentFormateDeArticle(agent, 0, true, false), numero, message,
                             smsType, liste, nombre);
}

bool CreerSMSMaitreDeStage(uint32_t maitre, uint32_t smsType, std::string_view message, TypeListeSMSAEnvoyer& liste,
                           uint32_t& nombre) {
  // A missing master and one who has not allowed SMS give the same answer, false, with no record
  // created.
  if (!ExisteMaitreDeStage(maitre) || !EstSMSAutoriseMaitreDeStageDeReference(maitre)) return false;
  const TArticleMaitreDeStage m = CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), maitre);
  return AjouterDestinataire(GDS_MaitreDeStage, maitre, DonnerNomMaitreDeStageDeReference(maitre),
                             NormaliserNumeroSMS(m.Indicatif.Lire(), m.TelephonePortable.Lire()), message, smsType, liste,
                             nombre);
}

bool CreerSMSResponsable(uint32_t responsable, int32_t rang, uint32_t smsType, std::string_view message,
                         TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
  if (responsable == 0 || !TableResponsable().Existe(responsable)) return false;
  const TArticleResponsable r = CopieArticle<TArticleResponsable>(TableResponsable(), responsable);
  // The shared-number rule holds here too: asking for person 2 gives false when person 1 takes SMS
  // on the same number, even though person 1 was not asked for in this call.
  if (!PersonneJointe(r, rang)) return false;
  const TPersonneResponsable& p = PersonneResponsable(r, rang);
  // This kind has no recipient table, hence the 0: the SMS keeps the person's name and number but
  // no link to the guardian record. The first name is added here, unlike in the names built for a
  // student's guardians.
  return AjouterDestinataire(GDS_PersonneResponsable, 0,
                             Joindre({DonnerLibelleCivilite(p.Civilite), p.Nom.Lire(), p.Prenom.Lire()}),
                             NumeroPersonne(r, rang), message, smsType, liste, nombre);
}

bool EnvoyerSMSEtAfficherResultat(uint32_t nombre, TypeListeSMSAEnvoyer& liste, TBaseRegistre& registre,
                                  const std::string& prefixeCles) {
  TypeEnteteSMS entete;
  entete.Client = LireParametresPasserelleSMS(registre).Client;
  entete.Etablissement = ParametresBase().NumeroEtablissement.Lire();
  // The result is kept rather than returned at once, because the records were created before the
  // sending and must be settled even when it fails. The two calls that follow share the list
  // between them by its Transmission values, so no entry is handled by both.
  const bool envoye = EnvoyerListeSMS(entete, nombre, liste, registre);
  // What was not transmitted goes; what the gateway took, or may have taken, keeps its state.
  SupprimerSMSNonEnvoyes(nombre, liste);
  EnregistrerEtatsSMS(nombre, liste);
  if (!envoye) return false;
  const uint32_t n = CompterSMSEnvoyes(nombre, liste);
  // Only exactly 1 takes the singular, so a count of 0 reads with the plural. The escape is the
  // single byte for an acute e in Latin-1 and Windows-1252; the s after it is not a hexadecimal
  // digit and so does not join the escape.
  const std::string texte =
      n == 1 ? "1 " + TraduireCleOuDefaut(prefixeCles + "CorrectementEnvoye", "SMS correctement envoy\xE9")
             : std::to_string(n) + " " + TraduireCleOuDefaut(prefixeCles + "CorrectementEnvoyes", "SMS correctement envoy\xE9s");
  AfficherMessage(true, texte, "", kmInformation, bmOk);
  return true;
}

void EnregistrerEtatsSMS(uint32_t nombre, const TypeListeSMSAEnvoyer& liste) {
  // Bounded by both sizes, as the list may be longer than the count when it is reused, and a count
  // larger than the list must not read past its end.
  for (size_t i = 0; i < std::min<size_t>(nombre, liste.size()); ++i) {
    const TypeSMSAEnvoyer& e = liste[i];
    if (e.Transmission == TS_NonTransmis) continue;
    // Either the search or the creation leaves the right record current, which the call below
    // depends on. The record made again has no recipient, name or SMS type, since the entry does
    // not carry them; its date is recovered from the identifier. If it cannot be created, the
    // entry is skipped and the loop goes on.
    if (!RechercherSMSParIdentifiant(e.Identifiant) &&
        !CreerSMS(e.Identifiant, GDS_ResponsableEleve, 0, e.Telephone, "", e.Message, 0,
                  DonnerDateIdentifiantSMS(e.Identifiant)))
      continue;
    ModifierEtatSMS(SMSCourant().Ident, e.Etat, e.LibelleEtat, e.DonneeEtat1, e.DonneeEtat2);
  }
}
// The search makes the record current and SupprimerSMSCourant then deletes that one, so the search
// must come first. An entry whose record is already gone is passed over, which makes a second call
// harmless.
void SupprimerSMSNonEnvoyes(uint32_t nombre, const TypeListeSMSAEnvoyer& liste) {
  for (size_t i = 0; i < std::min<size_t>(nombre, liste.size()); ++i)
    if (liste[i].Transmission == TS_NonTransmis && RechercherSMSParIdentifiant(liste[i].Identifiant))
      SupprimerSMSCourant();
}
uint32_t CompterSMSEnvoyes(uint32_t nombre, const TypeListeSMSAEnvoyer& liste) {
  return static_cast<uint32_t>(std::count_if(liste.begin(), liste.begin() + std::min<size_t>(nombre, liste.size()),
                                             [](const TypeSMSAEnvoyer& e) {
                                               // State -1 alone proves nothing, because a record
                                               // has it from its creation; the entry must also have
                                               // left. Of three entries, one at -1 transmitted, one
                                               // at -1 not transmitted and one at 100 transmitted,
                                               // the count is 1.
                                               return e.Etat == -1 && e.Transmission != TS_NonTransmis;
                                             }));
}

std::vector<std::string> DonnerDestinatairesSMSEleve() {
  constexpr size_t MAXIMUM = 20;
  std::vector<std::string> noms;
  const auto ajouter = [&noms](const std::string& nom) {
    // Beyond 20 names the rest are dropped silently while the walks run on. The cut to 46 is the
    // length of a record's Nom field.
    if (noms.size() < MAXIMUM) noms.push_back(nom.substr(0, 46));
  };
  // Works on the current student, so the caller must have positioned the student table first.
  const uint32_t responsable = EleveCourant().Responsables;
  if (responsable != 0 && TableResponsable().Existe(responsable)) {
    const TArticleResponsable r = CopieArticle<TArticleResponsable>(TableResponsable(), responsable);
    for (int32_t rang : {1, 2}) {
      // Looks at the SMS flag alone, not at the number: this list can name a person whom
      // PersonneJointe would leave out, such as a person 2 sharing person 1's number.
      if (PersonneResponsable(r, rang).DestinataireSMS == 0) continue;
      std::string nom;
      DonnerNomPersonneResponsableEleve(true, rang, false, nom, false);
      ajouter(nom);
    }
  }
  if (TableTelephone().Xi() != nullptr)
    ParcourirTelephonesEleveCourant([&ajouter] {
      const TArticleTelephone& t = TelephoneCourant();
      // An entry with both flags set gives its name twice, once for each, and each counts towards
      // the 20.
      for (const uint8_t drapeau : {t.SMSPersonnel, t.SMSProfessionnel})
        if (drapeau != 0) ajouter(t.Identite.Lire());
      // False lets the walk go on to the student's next telephone.
      return false;
    });
  return noms;
}

}  // namespace korvale
