#pragma once
// Sending one SMS text to the people of a list screen: who the recipients are (the source), how
// many SMS can go, the dialog that edits the text (FicheEditionEtEnvoiSMS.h) and the sending per
// recipient kind.
//
// - The source follows what the current list holds (`ChoisirSourceDestinatairesSMS`): selected
//   rows, selected classes or groups, an extraction, or every row. The list screens say what
//   they hold through `TEtatListeSMS` and give the records of the sources they own through
//   `CrochetsEditionSMS()`; the guardian persons' and the staff's come from their lists here.
// - The counts: SMS that can go, recipients without SMS, recipients whose number is not usable.
// - A sending asks for confirmation, creates one sent-SMS record per recipient with the chosen
//   type and sends them. Punishments and sanctions are marked "SMS sent" and their follow-ups
//   written only once the sending succeeded, so that a failed sending leaves them as they were.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "platform/BaseRegistre.h"

namespace korvale {

// The dialog's recipient kinds (the list kinds of the SMS types panel).
enum TGenreEditionSMS : int32_t {
  GES_MaitresDeStage = 0, GES_Professeurs = 2, GES_Eleves = 5, GES_Responsables = 6, GES_Personnels = 8
};
enum class TListeSMS { Eleves, Classes, Groupes, Professeurs, Responsables, MaitresDeStage, Personnels };

// What the current list screen holds.
struct TEtatListeSMS {
  TListeSMS Liste = TListeSMS::Eleves;
  bool UnSeulArticle = false;          // the dialog serves one record chosen elsewhere
  uint32_t LignesSelectionnees = 0;    // rows selected in the list
  uint32_t ClassesSelectionnees = 0;   // classes (or groups) selected
  bool AvecExtraction = false;         // the students list holds an extraction
  uint32_t NombreLignes = 0;           // rows of the list
  uint32_t NombreEleves = 0;           // students of the school (classes and groups lists)
};

// The recipients of the sources that the list screens own (record numbers; absent: none).
struct TCrochetsEditionSMS {
  TCrochetUnique<std::vector<uint32_t>(int32_t source)> Destinataires{
      "TCrochetsEditionSMS::Destinataires",
      TRempliParRien{"absent, the list screens give no recipients: none"}};
  // The punishments or sanctions recap is the current screen: the selected records of the
  // student get the SMS type and the SMS-sent state, and a follow-up per guardian person reached.
  TCrochetUnique<bool()> RecapDisciplineCourant{
      "TCrochetsEditionSMS::RecapDisciplineCourant",
      TRempliParRien{"absent, the punishments recap is not the current screen"}};
  TCrochetUnique<void(uint32_t eleve, uint32_t smsType, const std::vector<int32_t>& personnes)> NoterDansDiscipline{
      "TCrochetsEditionSMS::NoterDansDiscipline",
      TRempliParRien{"absent, the punishments and sanctions recap notes no SMS sent on its records"}};
  // The students without a usable number extracted into the students list, its tab shown.
  TCrochetUnique<void(const std::vector<uint32_t>& eleves)> ExtraireElevesSansSMS{
      "TCrochetsEditionSMS::ExtraireElevesSansSMS",
      TRempliParRien{"absent, the students without a usable number are not extracted into the students list"}};
  // The teachers list rebuilt and shown after the teachers without SMS were marked.
  TCrochetUnique<void()> AfficherProfesseursExtraits{
      "TCrochetsEditionSMS::AfficherProfesseursExtraits",
      TRempliParRien{"absent, the teachers list is not shown again after the teachers without SMS were marked"}};
  // The internship masters list rebuilt and shown after its extraction.
  TCrochetUnique<void()> AfficherMaitresDeStageExtraits{
      "TCrochetsEditionSMS::AfficherMaitresDeStageExtraits",
      TRempliParRien{"absent, the internship masters list is not shown again after its extraction"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsEditionSMS, CrochetsEditionSMS)

// The source (0 to 12) the dialog starts from; `precedente` is kept for a students list with
// neither selected rows nor an extraction.
int32_t ChoisirSourceDestinatairesSMS(const TEtatListeSMS& etat, int32_t precedente = 0);
// The source of radio button `tag` (0 the selection, 1 every row, 2 the selected students, 3 all
// students) for the list.
int32_t SourceDuBoutonSMS(TListeSMS liste, int32_t tag);
int32_t GenreEditionDeListe(TListeSMS liste);

struct TComptesSMS {
  uint32_t AEnvoyer = 0, SansSMS = 0, MauvaisNumero = 0;
};
// The recipients of `source`: guardian persons as coded person references (sources 7 and 8),
// staff and internship masters as record numbers (11, 12 and 10), the others from the list
// screens.
std::vector<uint32_t> ConstituerDestinatairesSMS(int32_t source);
TComptesSMS CompterSMS(int32_t genre, const std::vector<uint32_t>& destinataires);

// 0 a text that can go, 1 an empty text, 2 a text over 160 characters.
int32_t VerifierTexteSMS(const std::string& texte);
// The message of `VerifierTexteSMS`'s refusal (Windows-1252), empty for 0.
std::string MessageTexteSMS(int32_t verification);

// The dialog: `EditerSMS` of the dialog's unit, through this hook so that the sending is tested
// without a window. Result 1 send, 2 cancel, 3 extract; `texte` and `smsType` the chosen ones.
struct TEditionSMS {
  TEtatListeSMS Etat;
  int32_t Source = 0;
  int32_t Genre = GES_Eleves;
  uint32_t Eleve = 0;
  uint32_t NombreDestinataires = 0;
  TComptesSMS Comptes;
  int32_t Choix = 0;
  std::string Texte;
  uint32_t SMSType = 0;
};
TCrochetUnique<int32_t(TEditionSMS& edition)>& CrochetEditerSMS();

// The send command of the guardian persons list and of the staff list: the source, the counts,
// the dialog, then the extraction or the confirmed sending. True when SMS went.
bool EnvoyerSMSResponsables(const TEtatListeSMS& etat, TBaseRegistre& registre = DonnerBaseRegistre());
bool EnvoyerSMSProfesseurs(const TEtatListeSMS& etat, TBaseRegistre& registre = DonnerBaseRegistre());
bool EnvoyerSMSMaitresDeStage(const TEtatListeSMS& etat, TBaseRegistre& registre = DonnerBaseRegistre());
// The students' sending; once it succeeded, with the punishments or sanctions recap current,
// each student's selected records are noted (`NoterSMSDansDiscipline`).
bool EnvoyerSMSEleves(const TEtatListeSMS& etat, TBaseRegistre& registre = DonnerBaseRegistre());
// The send command of the list screens: the sending of the current list's kind.
bool EnvoyerSMSListeCourante(const TEtatListeSMS& etat, TBaseRegistre& registre = DonnerBaseRegistre());
// The discipline follow-up of one student's SMS (through `CrochetsEditionSMS()`): only when the
// recap is the current screen.
void NoterSMSDansDiscipline(bool avecRecap, uint32_t eleve, uint32_t smsType, const std::vector<int32_t>& personnes);
bool EnvoyerSMSPersonnels(const TEtatListeSMS& etat, TBaseRegistre& registre = DonnerBaseRegistre());

}  // namespace korvale
