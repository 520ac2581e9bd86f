/*
 * Ties the served base to its surroundings: it picks how the base's files open, reacts when that
 * opening fails, and passes the base's journal lines, data release and end of request on to the
 * rest of the server. Overrides that only add a step call the base class first and act afterwards.
 */
#include "server/KorNetBaseRadirir.h"

#include <cstdlib>
#include <cstring>

#include "netbase/ExceptionNet.h"
#include "network/orders/NetTraitement.h"
#include "server/JournalEvenements.h"

namespace korvale {

namespace {

const char* PrioriteJournal(TGraviteJournal gravite) {
  switch (gravite) {
    case TGraviteJournal::Information:
      return JournalEvenements_RS_PrioriteInfo;
    case TGraviteJournal::Avertissement:
      return JournalEvenements_RS_PrioriteWarning;
    case TGraviteJournal::Anomalie:
      break;
  }
  // Anomalie breaks out of the switch to this line, so a value outside the enumeration is also
  // logged as an anomaly rather than lost.
  return JournalEvenements_RS_PrioriteErreur;
}

}  // namespace

bool TKorSessionDeTravailMonoposte::PeutOuvrir() const {
  TNetBase* base = DonnerBase();
  // A session without a base may open, since there is no service state to consult.
  return base == nullptr || !base->DonnerControle().EstEnService();
}

TKorNetBaseRadirir::TKorNetBaseRadirir(int32_t index, TClasseSession session, TClasseControle controle)
    : TKorCustomNetBase(index, session ? session : &TKorSessionDeTravailMonoposte::Creer, controle) {
  // The background verification of the server's base starts off.
  DonnerVerifiable().DefinirVerificationActive(false);
  // The base's journal is the server's event journal.
  SurJournal = [](TGraviteJournal gravite, const std::string& description, const std::string& detail) {
    AjouterEvenementJournal("Base", PrioriteJournal(gravite), description, detail);
  };
}

TModesOuverture TKorNetBaseRadirir::DonnerModesOuverture() {
  if (DonnerIndex() == 0 || EstOperationEnCours(OP_Creation) || EstOperationEnCours(OP_OuvertureCopie))
    return {GOF_LectureEcritureExclusive};
  return {GOF_LectureSeule};
}

void TKorNetBaseRadirir::SignalerEchecOuverture(uint8_t modeEchoue, uint8_t modeSuivant,
                                                const std::vector<TNetFichier*>& echecs) {
  if (EstOperationEnCours(OP_Creation) || EstOperationEnCours(OP_OuvertureCopie))
    ControlerAccesFichiers(echecs, EstOperationEnCours(OP_OuvertureCopie));
  // Only an exclusive opening with no mode left to try gets past this test; a read-only failure on
  // base 1, for example, throws here and skips the access check below.
  if (modeEchoue != GOF_LectureEcritureExclusive || modeSuivant != GOF_Aucun) throw EExceptionVerrouillageFichier();
  ControlerAccesFichiers(echecs, false);
}

bool TKorNetBaseRadirir::AvantLecture(bool drapeau) {
  bool r = TKorCustomNetBase::AvantLecture(drapeau);
  const char* c = std::getenv("KORVALE_CONVERSION");
  if (c && std::strcmp(c, "1") == 0) CommencerOperation(OP_Conversion);
  return r;
}

void TKorNetBaseRadirir::LibererDonnees() {
  TKorCustomNetBase::LibererDonnees();
  // Runs after the base class has released the data. The callback is optional, and calling an
  // empty std::function would throw.
  if (DonnerIndex() == 0 && SurLiberationDonnees) SurLiberationDonnees();
}

void TKorNetBaseRadirir::TerminerGroupementNotifications() {
  TKorCustomNetBase::TerminerGroupementNotifications();
  ExecuterCrochetFinRequete();
  EnvoyerPaquetsNotifications(true);
}

}  // namespace korvale
