/*
 * Keeps the table of exchanges with families and makes its records, on request or by the server
 * itself after a letter or an SMS. The constants at the top describe the fields, the two file
 * layouts, the keys and the requests; InitialiserCommunication registers them and ties the table
 * to the deletion of students. The creators fill a record and hand it to CreerCommunication, which
 * leaves the new record current, and the SMS about punishments or sanctions are then filed in
 * dossiers. Deletions act on the current record, so a walk over several makes each one current in
 * turn.
 */
#include "domain/schoollife/KorCommunication.h"

#include <algorithm>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/Utilisateur.h"

namespace korvale {

// Each reference names the table it points into and the text noted when its ident finds no record.
// The first text is cut after \xE9 because f is a hexadecimal digit and would otherwise be read as
// part of the escape. Position is not listed, so it has no place in the file layouts.
#define CHAMPS_COMMUNICATION(X)                                                                         \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE", "Eleve r\xE9" "f\xE9renc\xE9 inexistant").Effacer())    \
  X(Date, champ::Valeur) X(Action, champ::Reference(".ADS", "Suivi inexistant").Effacer())                          \
  X(Agent, champ::Reference(".AGE", "Agent inexistant").Effacer())                                                  \
  X(CourrierEnvoye, champ::Reference(".ENV", "Courrier inexistant").Effacer())                                      \
  X(SMSType, champ::Reference(".STY", "SMS type inexistant").Effacer()) X(Interlocuteur, champ::Texte)              \
  X(Commentaire, champ::Texte) X(Indicateur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCommunication, TArticleCommunication, CHAMPS_COMMUNICATION)
#undef CHAMPS_COMMUNICATION

namespace {
namespace CCO = ChampCommunication;
using TACO = TArticleCommunication;
// Key 1, the ident, is not in CLES_COMMUNICATION, whose entries start at key 2: the fourth one,
// student then letter then date, is key 5. Moving an entry there changes this number.
constexpr int32_t CLE_ELEVE_COURRIER = 5;
// The low half of the request codes; the family 0x86 goes above it, so 0x0303 is the 0x80860303 of
// the header.
constexpr uint16_t OPC_COURRIER = 0x0202, OPC_SMS_TYPE = 0x0203, OPC_SUPPRIMER_TOUTES = 0x0302,
                   OPC_SANS_ELEMENTS = 0x0303;

// The fields up to SMSType take 4 + 4 + 8 + 4 x 4 = 32 bytes, then 21 + 51 + 1 + 7 complete the
// 112 of the layout. The explicit 21 is needed because the field now takes 81 bytes in memory.
inline constexpr TPlaceFichier PLACES_COMMUNICATION_9[] = {
    {CCO::Ident}, {CCO::Eleve}, {CCO::Date}, {CCO::Action}, {CCO::Agent}, {CCO::CourrierEnvoye}, {CCO::SMSType},
    {CCO::Interlocuteur, 21}, {CCO::Commentaire}, {CCO::Indicateur}, Bourrage(7)};
// The same 32 bytes, then 81 + 51 + 1 + 3, make 168: the 172 of the memory record less the 4 of
// Position.
inline constexpr TPlaceFichier PLACES_COMMUNICATION[] = {
    {CCO::Ident}, {CCO::Eleve}, {CCO::Date}, {CCO::Action}, {CCO::Agent}, {CCO::CourrierEnvoye}, {CCO::SMSType},
    {CCO::Interlocuteur}, {CCO::Commentaire}, {CCO::Indicateur}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_COMMUNICATION[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 112, .Places = PLACES_COMMUNICATION_9, .SuffixeClasse = "9_0_0"},
    {.Taille = 168, .Places = PLACES_COMMUNICATION}};
// No key starts with the sent letter, so a search by letter alone has to test the whole table. The
// last key puts a student's communications without a letter (0) ahead of the others.
inline constexpr TCleTable CLES_COMMUNICATION[] = {
    {false, {KORVALE_SEGMENT(TACO, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TACO, Date, ComparerReels)}},
    {false, {KORVALE_SEGMENT(TACO, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TACO, Date, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TACO, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TACO, CourrierEnvoye, ComparerCardinaux),
      KORVALE_SEGMENT(TACO, Date, ComparerReels)}}};

// 0x0202 / 0x0203: an ident that designates no record sets none.
template <const char* EXTENSION, uint32_t TACO::*CHAMP, uint16_t OPERATION>
bool ModifierReferenceCommunicationRecue(TContexteRequete& r) {
  // The request carries an ident while the record keeps the number of a record in the other table,
  // hence the conversion before the write.
  return EcrireReferenceServie(r.Table(), CHAMP, DonnerReferenceTableServie(EXTENSION, r.U32(0)), OPERATION);
}
// A string literal cannot be a template argument, so the extension is passed as a named array.
inline constexpr char COURRIERS_ENVOYES[] = ".ENV";

inline constexpr TChampRequete LU_IDENT[] = {lu::Entier};
// OP_SUPPRIMER also removes the dossier elements, OPC_SANS_ELEMENTS leaves them in place. The list
// handler answers true whatever was deleted, since the comma operator discards the result of the
// call.
inline constexpr TRequeteTable REQUETES_COMMUNICATION[] = {
    {OP_CREER_PAR_DEFAUT, {}, [](TContexteRequete&) { return true; }},
    {OP_CREER, lu::UN_ARTICLE, CreerArticleRecu<TACO, CreerCommunication>},
    {OPC_COURRIER, LU_IDENT, ModifierReferenceCommunicationRecue<COURRIERS_ENVOYES, &TACO::CourrierEnvoye, OPC_COURRIER>, TFormeRequete::Parametre},
    {OPC_SMS_TYPE, LU_IDENT, ModifierReferenceCommunicationRecue<SMS_TYPES, &TACO::SMSType, OPC_SMS_TYPE>, TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerCommunication>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, [](TContexteRequete& r) { return SupprimerListeCommunications(r.Liste()), true; },
     TFormeRequete::Liste},
    {OPC_SUPPRIMER_TOUTES, {}, [](TContexteRequete&) { return SupprimerToutesCommunications(), true; }},
    {OPC_SANS_ELEMENTS, {}, RoutineFaite<SupprimerCommunicationSeule>, TFormeRequete::Parametre}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_COMMUNICATION = {.Extension = ".CMO",
                                                                .Nom = "COMMUNICATION",
                                                                .Code = 123,
                                                                .Compteur = 123,
                                                                .Famille = 0x86,
                                                                .TailleMemoire = sizeof(TACO),
                                                                .Champs = CCO::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_COMMUNICATION,
                                                                .Cles = CLES_COMMUNICATION,
                                                                .ClePosition = 2,
                                                                .CreerParDefaut = [] {},
                                                                .Forme = TFormeDeclaration::ClasseCommeSimple,
                                                                .Classe = "TNetCommunication",
                                                                .Requetes = REQUETES_COMMUNICATION,
                                                                .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_COMMUNICATION));

void InitialiserCommunication() {
  // The letters come first, so that .ENV is registered before the table whose CourrierEnvoye
  // refers to it.
  InitialiserCourrierEnvoye();
  EnregistrerTableDomaine(DESCRIPTION_COMMUNICATION);
  // A deleted student's communications go with him (not when he moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorCommunication", [](uint32_t eleve, bool historique) {
    if (!historique) SupprimerCommunicationsEleve(eleve);
  });
}

// Defines the functions listed by ALIAS_COMMUNICATION in the header, among them
// CreerCommunication, LireCommunication and SupprimerCommunicationSeule, used below.
KORVALE_DEFINIR_ALIAS(ALIAS_COMMUNICATION, TableCommunication, DESCRIPTION_COMMUNICATION, CCO)

namespace {
// A communication the server makes: its means, the connected user's staff member, now.
TACO NouvelleCommunication(uint32_t eleve, uint32_t action) {
  // Date stays 0 here and the caller sets it: the letter's own date for a letter, the present
  // moment for an SMS.
  TACO a{};
  a.Eleve = eleve;
  // When the table is not registered the reference is 0, none, and the communication can still be
  // made.
  a.Action = DonnerTableDomaine(".ADS") == nullptr ? 0 : action;
  a.Agent = DonnerTableDomaine(".AGE") == nullptr ? 0 : DonnerArticleAgentDeUtilisateur(G_CodeUtilisateurConnecte);
  return a;
}
}  // namespace

// Destinataire is a student's number only under GDC_Eleve; under another kind it counts in another
// table and would name an unrelated student here.
bool CreerCommunicationCourrierEnvoye() {
  const TArticleCourrierEnvoye& c = CourrierEnvoyeCourant();
  if (c.GenreDestinataire != GDC_Eleve) return false;
  // Arguments are evaluated before NouvelleCommunication makes its own test of .ADS, so the lookup
  // of the action needs a test of its own.
  TACO a = NouvelleCommunication(c.Destinataire, DonnerTableDomaine(".ADS") ? DonnerActionDeSuiviCourrier() : 0);
  a.Date = c.Date;
  a.CourrierEnvoye = TableCourrierEnvoye().NumeroCourant();
  a.Interlocuteur.Ecrire(c.Titre.Lire());
  return CreerCommunication(a);
}

// The student is the current one of TableEleve, so the caller must select him first.
bool CreerCommunicationSMS(const std::string& interlocuteur, uint32_t smsType) {
  TACO a = NouvelleCommunication(TableEleve().NumeroCourant(), DonnerTableDomaine(".ADS") ? DonnerActionSMSDeSuivi() : 0);
  a.Date = MaintenantCalendrier();
  a.SMSType = smsType;
  a.Interlocuteur.Ecrire(interlocuteur);
  return CreerCommunication(a);
}

namespace {
// The steps shared by the SMS about punishments and about sanctions: records `sujets` of kind
// `genre` (those left after the caller's choice), one communication per guardian reached, filed
// in each dossier filing one of them.
TCommunicationsSMS CreerCommunicationsSMS(uint32_t smsType, uint8_t genre, const std::vector<uint32_t>& sujets,
                                          const std::vector<int32_t>& choix) {
  TCommunicationsSMS faites;
  const uint32_t eleve = TableEleve().NumeroCourant();
  // With no subject, no current student or no guardian, both lists come back empty and nothing is
  // created.
  if (sujets.empty() || eleve == 0 || EstEleveSansResponsable(eleve)) return faites;
  TTableDomaine& t = TableCommunication();
  // Each creation moves the table's current record; this holds the caller's position and gives it
  // back on leaving.
  TTableDomaine::TPosition position(t);
  for (size_t i = 0; i < choix.size(); ++i) {
    // The place in the list picks the guardian and the value says whether he is reached: {0, 3, 2}
    // makes one communication for guardian 1, none for guardian 2 and one for guardian 3.
    if (choix[i] > 2) continue;
    std::string nom;
    DonnerCivilitePrenomNomResponsableEleve(int32_t(i) + 1, nom);
    // A refused creation skips the guardian, so that nothing is filed for a communication that
    // does not exist.
    if (!CreerCommunicationSMS(nom.substr(0, 80), smsType)) continue;
    const uint32_t communication = t.NumeroCourant();
    faites.Communications.push_back(communication);
    for (uint32_t sujet : sujets)
      ParcourirDossiersDeElement(genre, sujet, [&] {
        // Stays 0 unless an element is made. The result may be null, which counts as no error, so
        // an element is listed only when it has a number and no error came back.
        uint32_t element = 0;
        IPtr<IResultat> r(
            CreerElementDossier(TableDossier().NumeroCourant(), GED_Communication, communication, false, 0, &element));
        if (element != 0 && (!r || !r->EstErreur())) faites.Elements.push_back(element);
        return false;
      });
  }
  return faites;
}
}  // namespace

TCommunicationsSMS CreerCommunicationsSMSPunitions(uint32_t smsType, const std::vector<uint32_t>& punitions,
                                                   const std::vector<int32_t>& choix) {
  // A punishment filed in no dossier is dropped. When none is left the shared steps stop at once,
  // and no communication is made.
  std::vector<uint32_t> classees;
  std::copy_if(punitions.begin(), punitions.end(), std::back_inserter(classees),
               [](uint32_t p) { return CompterElementsDeElement(GED_Punition, p) > 0; });
  return CreerCommunicationsSMS(smsType, GED_Punition, classees, choix);
}
TCommunicationsSMS CreerCommunicationsSMSSanctions(uint32_t smsType, const std::vector<uint32_t>& sanctions,
                                                   const std::vector<int32_t>& choix) {
  // Sanctions are not filtered: one that no dossier files still gives its communications, only
  // without elements.
  return CreerCommunicationsSMS(smsType, GED_Sanction, sanctions, choix);
}

bool SupprimerCommunication() {
  TTableDomaine& t = TableCommunication();
  const uint32_t numero = t.NumeroCourant();
  // The elements go first, while the communication they point to still exists. The record is then
  // read again by its number, because SupprimerCommunicationSeule deletes whichever one is
  // current.
  SupprimerElementsDossierDeElement(GED_Communication, numero);
  if (!LireArticleXi(t.Xi(), numero)) return false;
  return SupprimerCommunicationSeule();
}
void SupprimerTableauCommunications(const std::vector<uint32_t>& communications) {
  for (uint32_t c : communications)
    if (LireCommunication(c)) TableCommunication().SurReference(c, SupprimerCommunicationSeule);
}
void SupprimerToutesCommunications() {
  TTableDomaine& t = TableCommunication();
  // Both objects live until the function returns, so the single deletions run inside one treatment
  // and one change of the base.
  TTraitementEnCours traitement(t.CodeRequete(OPC_SUPPRIMER_TOUTES));
  TModificationBase modification;
  t.ParcourirNumeros(t.Numeros(), [] { return SupprimerCommunication(), false; });
}
void SupprimerCommunicationsEleve(uint32_t eleve) {
  if (TableCommunication().Xi() == nullptr) return;
  ParcourirCommunicationsEleve(eleve, false, [] { return SupprimerCommunication(), false; });
}
void DetacherCommunicationsCourrierEnvoye(uint32_t courrier) {
  // Number 0 must stop here: the walk compares it with CourrierEnvoye and would match the
  // communications that have no letter. The letters' deletion calls this function, and the table
  // may not be registered then.
  if (courrier == 0 || DonnerTableDomaine(".CMO") == nullptr) return;
  TTableDomaine& t = TableCommunication();
  if (t.Xi() == nullptr) return;
  const uint32_t aucun = 0;
  ParcourirCommunicationsCourrierEnvoye(courrier, [&] {
    // The comma makes the step return false, which lets the walk go on to the next communication.
    return t.ModifierChamp(CCO::CourrierEnvoye, &aucun, OPC_COURRIER), false;
  });
}

bool ParcourirCommunicationsEleve(uint32_t eleve, bool courriersSeuls, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableCommunication();
  // Key 5 gives the order by letter then date. Each record is tested through a copy, so filtering
  // does not move the current one.
  std::vector<uint32_t> numeros = NumerosParChamp(t, CLE_ELEVE_COURRIER, &TACO::Eleve, eleve);
  if (courriersSeuls)
    std::erase_if(numeros, [&t](uint32_t n) { return CopieArticle<TACO>(t, n).CourrierEnvoye == 0; });
  return t.ParcourirNumeros(numeros, traitement);
}
// Defines CompterCommunicationsEleve over ParcourirCommunicationsEleve, so a count follows the
// same filter as the walk.
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_COMMUNICATION_COMPTES, TableCommunication)
bool ParcourirCommunicationsCourrierEnvoye(uint32_t courrier, const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableCommunication();
  return t.ParcourirNumeros(t.Numeros(0, [courrier] { return CommunicationCourante().CourrierEnvoye == courrier; }),
                            traitement);
}

std::string DonnerCommentaireCommunicationSurUneLigne() { return SurUneLigne(CommunicationCourante().Commentaire.Lire()); }

}  // namespace korvale
