/*
 * Sends an SMS about one punishment or sanction to the student's guardians and keeps the records
 * created on the way in step with the outcome. `EnvoyerSMSDiscipline` checks what blocks a
 * sending, finds the student and the SMS type, then takes either the preview run or the template
 * run. Both runs create the SMS records, transmit them, count what went and mark the element; the
 * preview run also files communications between creation and transmission. A guard declared before
 * the first creation removes those records on each exit that comes before its `Reussi` call.
 */
#include "screens/discipline/KorSMSDiscipline.h"

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/FicheApercuSMS.h"
#include "messaging/sms/KorEditionEtEnvoiSMS.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/HoteEcrans.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/PatienceInterruption.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// What differs between the SMS about punishments and about sanctions.
struct TGenreSMS {
  // Receives no student number, so it has to run with the student table already on the student, as
  // `CreerCommunicationsEleve` arranges.
  TCommunicationsSMS (*CreerCommunications)(uint32_t smsType, const std::vector<uint32_t>& elements,
                                            const std::vector<int32_t>& choix);
  bool (*MarquerEnvoyes)(const std::vector<uint32_t>& elements);
};

bool MarquerPunitionsEnvoyees(const std::vector<uint32_t>& punitions) {
  // The call works on a local copy, so whatever it does to its list stays out of the caller's
  // `punitions`.
  std::vector<uint32_t> liste = punitions;
  return ModifierEtatSMSEnvoyeDuTableauPunitions(liste, true, 0);
}
bool MarquerSanctionsEnvoyees(const std::vector<uint32_t>& sanctions) {
  return ModifierEtatSMSEnvoyeTableauSanctions(sanctions, true);
}

const TGenreSMS& GenreSMS(TGenreSMSDiscipline genre) {
  // The order of the entries must match the index below: 1 for `gsdSanction`, 0 for the other
  // kind.
  static const TGenreSMS genres[] = {
      {CreerCommunicationsSMSPunitions, MarquerPunitionsEnvoyees},
      {CreerCommunicationsSMSSanctions, MarquerSanctionsEnvoyees},
  };
  return genres[genre == gsdSanction ? 1 : 0];
}

// Removes, unless the sending went, what was created for it: the communications with their
// dossier elements, then the sent-SMS records that the gateway never took.
class TGardeEnvoiSMS {
 public:
  // Holds references, not copies: the destructor sees what the caller put in these variables after
  // the guard was built. They must therefore be declared before the guard, so that they are
  // destroyed after it.
  TGardeEnvoiSMS(TCommunicationsSMS& faites, uint32_t& nombre, TypeListeSMSAEnvoyer& liste)
      : faites_(faites), nombre_(nombre), liste_(liste) {}
  ~TGardeEnvoiSMS() {
    if (reussi_) return;
    // An exception leaving a destructor would end the program, and this one may run while another
    // exception is already unwinding, so errors of the removal stop here.
    try {
      for (uint32_t c : faites_.Communications) SupprimerCommunicationDeReference(c);
      SupprimerSMSNonEnvoyes(nombre_, liste_);
    } catch (...) {
    }
  }
  void Reussi() { reussi_ = true; }

 private:
  TCommunicationsSMS& faites_;
  uint32_t& nombre_;
  TypeListeSMSAEnvoyer& liste_;
  bool reussi_ = false;
};

// The communications' choice of guardians: position i (from 1) at most 2 when person i was reached.
std::vector<int32_t> ChoixPersonnes(const std::vector<int32_t>& personnes) {
  // 3 stands at a position whose person was not reached. For example `personnes` {2} gives {3, 2}
  // and {1, 2} gives {1, 2}; numbers other than 1 and 2 are ignored.
  std::vector<int32_t> choix = {3, 3};
  for (int32_t p : personnes)
    if (p == 1 || p == 2) choix[size_t(p - 1)] = p;
  return choix;
}

TCommunicationsSMS CreerCommunicationsEleve(TGenreSMSDiscipline genre, uint32_t eleve, uint32_t smsType,
                                            const std::vector<uint32_t>& elements, const std::vector<int32_t>& personnes) {
  TCommunicationsSMS faites;
  TGardePositionXi garde(TableEleve().Xi());
  // The creation runs inside this call because it depends on the current student. If the student
  // is not found and the lambda does not run, `faites` stays empty.
  TableEleve().SurReference(eleve, [&] {
    faites = GenreSMS(genre).CreerCommunications(smsType, elements, ChoixPersonnes(personnes));
    return true;
  });
  return faites;
}

std::string TexteSMS(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

void SignalerAucunSMS() {
  AfficherMessage(true, TexteSMS("EcnAffGrilleAbsRetEleveSMSNonEnvoyes", "Aucun SMS n'a \xE9t\xE9 envoy\xE9."),
                  TexteSMS("EcnAffGrilleAbsRetEleveErreurEnvoiSMS", "Erreur d'envoi des SMS"), kmAlerte, bmOk);
}

}  // namespace

uint32_t DonnerEleveElementSMS(TGenreSMSDiscipline genre, uint32_t element) {
  // Existence is tested before the record is copied, so an element deleted since its selection
  // gives 0, which `EnvoyerSMSDiscipline` takes as a reason to stop.
  if (genre == gsdSanction)
    return EstSanction(element) ? CopieArticle<TArticleSanction>(TableSanction(), element).NumeroEleve : 0;
  return EstPunitionValide(element) ? CopiePunition(element).NumeroEleve : 0;
}

uint32_t DonnerSMSTypeElementSMS(TGenreSMSDiscipline genre, uint32_t element) {
  if (genre == gsdSanction)
    return EstSanction(element) ? CopieArticle<TArticleSanction>(TableSanction(), element).NumeroSMSType : 0;
  return EstPunitionValide(element) ? CopiePunition(element).NumeroSMSType : 0;
}

bool EnvoyerSMSDisciplineApercu(TGenreSMSDiscipline genre, uint32_t element, uint32_t eleve, const std::string& texte,
                                uint32_t smsType, TBaseRegistre& registre) {
  // The SMS type table is asked for only when it is served, since its accessor would start its
  // unit; otherwise a null entry takes its place.
  TGardePositionXi gardes({TableEleve().Xi(), EstTableServie(".STY") ? TableSMSType().Xi() : nullptr});
  TypeListeSMSAEnvoyer liste;
  uint32_t nombre = 0;
  TCommunicationsSMS faites;
  TGardeEnvoiSMS garde(faites, nombre, liste);
  std::vector<int32_t> personnes;
  // A creation that succeeds but prepares no message counts as a failure too. The guard is already
  // armed, so this exit also removes what was begun.
  if (!CreerSMSResponsablesEleve(eleve, smsType, texte, personnes, liste, nombre) || nombre == 0) {
    SignalerAucunSMS();
    return false;
  }
  // One communication per guardian reached, filed in the element's dossiers.
  const std::vector<uint32_t> elements = {element};
  // Assigned after the guard was built; through its reference the guard now knows which
  // communications to delete if the sending below fails.
  faites = CreerCommunicationsEleve(genre, eleve, smsType, elements, personnes);
  if (!EnvoyerSMSEtAfficherResultat(nombre, liste, registre, "EcnAffGrilleAbsRetEleveSMS")) return false;
  // A sending that completed without one message counted as sent still leaves with the guard
  // armed, so its communications disappear and no mark is set.
  if (CompterSMSEnvoyes(nombre, liste) == 0) return false;
  garde.Reussi();
  GenreSMS(genre).MarquerEnvoyes(elements);
  return true;
}

bool EnvoyerSMSDisciplineModele(TGenreSMSDiscipline genre, uint32_t element, uint32_t eleve, const std::string& texte,
                                uint32_t smsType, TBaseRegistre& registre) {
  TypeListeSMSAEnvoyer liste;
  uint32_t nombre = 0;
  // This run files no communication, so the guard gets an empty set and has only the SMS records
  // to remove.
  TCommunicationsSMS aucune;
  TGardeEnvoiSMS garde(aucune, nombre, liste);
  std::vector<int32_t> personnes;
  // The template text still needs merging for this student, unlike the preview's text, which
  // arrives merged and is sent as it is.
  const std::string message = ComposerTexteSMS(texte, GDS_ResponsableEleve, eleve);
  if (!CreerSMSResponsablesEleve(eleve, smsType, message, personnes, liste, nombre) || nombre == 0) {
    SignalerAucunSMS();
    return false;
  }
  if (!EnvoyerSMSEtAfficherResultat(nombre, liste, registre, "EcnAffGrilleAbsRetEleveSMS")) return false;
  garde.Reussi();
  if (CompterSMSEnvoyes(nombre, liste) == 0) return false;
  GenreSMS(genre).MarquerEnvoyes({element});
  return true;
}

void NoterSMSEnvoyesDiscipline(TGenreSMSDiscipline genre, uint32_t eleve, uint32_t smsType,
                               const std::vector<uint32_t>& elements, const std::vector<int32_t>& personnes) {
  // The sending is already over when this is called, so there is no guard: the mark and the
  // communications stay.
  GenreSMS(genre).MarquerEnvoyes(elements);
  CreerCommunicationsEleve(genre, eleve, smsType, elements, personnes);
}

bool EnvoyerSMSDiscipline(const TDemandeSMSDiscipline& d, TBaseRegistre& registre) {
  if (!AvecDroitEnvoyerSMS()) {
    AfficherMessage(true, TexteSMS("KorSMSPasDAutorisationUtilisateur", "Vous n'\xEAtes pas autoris\xE9 \xE0 envoyer des SMS."),
                    "", kmInformation, bmOk);
    return false;
  }
  if (ParametresBase().NumeroEtablissement.EstVide()) {
    AfficherMessage(true,
                    TexteSMS("EcnAffGrilleAbsRetEleveNoEtablissementManquant",
                             "Le num\xE9ro de l'\xE9tablissement n'est pas renseign\xE9."),
                    "", kmInformation, bmOk);
    return false;
  }
  // The hook starts the batch window, which does its own work; false tells the caller that nothing
  // was sent from here.
  if (d.ListeClassesAffichee) {
    AppelerCrochetEcran(CrochetsEcrans().LancerSMSListesPunitionsSanctions);
    return false;
  }
  if (d.Elements.empty()) return false;
  // Only the first selected element is handled, even when several are selected.
  const uint32_t element = d.Elements.front();
  const uint32_t eleve = DonnerEleveElementSMS(d.Genre, element);
  const uint32_t smsType = DonnerSMSTypeElementSMS(d.Genre, element);
  if (eleve == 0) return false;
  // Both conditions are needed for the preview; a panel outside a student's list, or one without
  // an SMS type, goes through the template window.
  if (d.HoteEleve && d.AvecTypeSMS) {
    std::string texte;
    if (!ApercevoirSMS(eleve, smsType, texte)) return false;
    return EnvoyerSMSDisciplineApercu(d.Genre, element, eleve, texte, smsType, registre);
  }
  TEditionSMS edition;
  edition.Etat.UnSeulArticle = true;
  edition.Genre = GES_Eleves;
  edition.Eleve = eleve;
  edition.SMSType = smsType;
  // Without an installed editing hook the choice is 2, which is not the validation value 1, so
  // nothing is sent.
  const int32_t choix = CrochetEditerSMS() ? CrochetEditerSMS()(edition) : 2;
  if (choix != 1) return false;
  ExecuterAvecPatienceInterruptible(
      TexteCleVersEcran("EcnAffGrilleAbsRetEleveEnvoiSMSEnCours", "Envoi des SMS en cours..."),
      [&] { EnvoyerSMSDisciplineModele(d.Genre, element, eleve, edition.Texte, edition.SMSType, registre); }, false, true);
  return true;
}

}  // namespace korvale
