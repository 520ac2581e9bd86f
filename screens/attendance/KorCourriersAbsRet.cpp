/*
 * Reads and writes the letter type, due date and SMS type of the event behind an attendance row,
 * and sends its SMS. Writes go through `SurEvenementLigneCourrier`, which picks the routine for
 * the row's kind inside one modification bracket. A sending runs in a fixed order: prepare the
 * SMS, submit them, count those accepted, then record the follow-ups and clear the event's SMS
 * type. Each stage that yields nothing ends the sending there, so the event changes only after at
 * least one SMS was accepted.
 */
#include "screens/attendance/KorCourriersAbsRet.h"

#include <algorithm>
#include <cmath>

#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/KorSMS.h"
#include "netbase/NetXiKor.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"

namespace korvale {

uint8_t GenreSuiviLigneAbsRet(uint8_t genreLigne) {
  switch (genreLigne) {
    case glaAbsence: return GSS_Absence;
    case glaRetard: return GSS_Retard;
    case glaAbsenceRepas: return GSS_AbsenceRepas;
    case glaAbsenceInternat: return GSS_AbsenceInternat;
    // 0 cannot serve as "none" here, because it is the follow-up kind of an absence.
    default: return 0xFF;
  }
}

uint32_t CategoriesLettreTypeLigneAbsRet(uint8_t genreLigne) {
  switch (genreLigne) {
    case glaAbsence: return 3;
    case glaRetard: return 5;
    case glaAbsenceRepas: return 0x80001;
    case glaAbsenceInternat: return 0x100001;
    default: return 0;
  }
}

bool EstCourrierCreeLigne(const TLigneAbsRet& ligne) {
  const uint8_t genre = GenreSuiviLigneAbsRet(ligne.Genre);
  if (genre == 0xFF || TableSuivi().Xi() == nullptr) return false;
  return CompterLettresSuivisEvenement(genre, ligne.NumeroArticle, false) != 0;
}

// The mode and the row's kind must agree: an absence row in mode 1 answers false even if it has an
// SMS, and meal and boarding rows answer false in both modes.
bool EstSMSEnvoyeLigne(const TLigneAbsRet& ligne, uint8_t mode) {
  if (TableSuivi().Xi() == nullptr) return false;
  if (mode == 0 && ligne.Genre == glaAbsence) return CompterSuivisSMSDeSource(GSS_Absence, ligne.NumeroArticle) != 0;
  if (mode == 1 && ligne.Genre == glaRetard) return CompterSuivisSMSDeSource(GSS_Retard, ligne.NumeroArticle) != 0;
  return false;
}

std::string TexteEcheanceLigne(double echeance) {
  if (echeance == 0) return std::string();
  // The literal is split because a hexadecimal escape takes every hexadecimal digit that follows:
  // joined, the "d" of "diat" would become part of `\xE9`.
  if (EstEcheanceImmediate(echeance)) return TraduireCleOuDefaut("KorConstImmediate", "Imm\xE9" "diat");
  // "dd/mm/yyyy" shortened to "dd/mm/yy".
  const std::string date = DateCourteVersTexte(echeance);
  // Keeps the first six characters and those from the ninth on, which drops the century; a text of
  // another length is returned whole.
  return date.size() == 10 ? date.substr(0, 6) + date.substr(8) : date;
}

TDateTime DateProposeeEcheance(double echeance, TDateTime aujourdhui) {
  // Values below 2 are codes, not dates. With today at 45000, a due date of 1 or 44990 proposes
  // 45000, and 45010 proposes 45010.
  return echeance >= 2 ? std::max<TDateTime>(aujourdhui, echeance) : aujourdhui;
}

namespace {

// `ecrire` on the row's event made current, in one modification bracket, the tables' positions
// kept.
template <class FAbsence, class FRetard, class FRepas, class FInternat>
bool SurEvenementLigneCourrier(const TLigneAbsRet& ligne, FAbsence absence, FRetard retard, FRepas repas, FInternat internat) {
  // Declared before the switch so that it outlives the positions taken in the cases: they are
  // restored before the bracket closes.
  TModificationBase modification;
  switch (ligne.Genre) {
    case glaAbsence: {
      TTableDomaine::TPosition p(TableAbsence());
      // The absence and lateness writers act on the current record, so the event is made current
      // first, and a missing event stops before the write. The meal and boarding writers receive
      // the number instead.
      return LireArticleXi(TableAbsence().Xi(), ligne.NumeroArticle) && absence();
    }
    case glaRetard: {
      TTableDomaine::TPosition p(TableRetard());
      return PositionnerRetard(ligne.NumeroArticle) && retard();
    }
    case glaAbsenceRepas: return repas(ligne.NumeroArticle);
    case glaAbsenceInternat: return internat(ligne.NumeroArticle);
    default: return false;
  }
}

}  // namespace

bool EcrireLettreTypeLigne(const TLigneAbsRet& ligne, uint32_t lettreType) {
  return SurEvenementLigneCourrier(
      ligne, [&] { return ModifierLettreTypeAbsence(lettreType); }, [&] { return ModifierLettreTypeRetard(lettreType); },
      [&](uint32_t n) { return ModifierLettreTypeAbsenceRepasDeNumero(n, lettreType); },
      [&](uint32_t n) { return ModifierLettreTypeAbsenceInternatDeNumero(n, lettreType); });
}

bool EcrireEcheanceLigne(const TLigneAbsRet& ligne, TDateTime echeance) {
  return SurEvenementLigneCourrier(
      ligne, [&] { return ModifierEcheanceCourrierAbsence(echeance); }, [&] { return ModifierEcheanceRetard(echeance); },
      [&](uint32_t n) { return ModifierEcheanceAbsenceRepasDeNumero(n, echeance); },
      [&](uint32_t n) { return ModifierDateEcheanceAbsenceInternatDeNumero(n, echeance); });
}

bool EcrireSMSTypeLigne(const TLigneAbsRet& ligne, uint32_t smsType) {
  return SurEvenementLigneCourrier(
      ligne, [&] { return ModifierSMSTypeAbsence(smsType); }, [&] { return ModifierSMSTypeRetard(smsType); },
      [&](uint32_t n) {
        // This writer acts on the current record, unlike the other meal absence writers used here,
        // so the lambda does its own positioning and restoring.
        TTableDomaine::TPosition p(TableAbsenceRepas());
        return LireArticleXi(TableAbsenceRepas().Xi(), n) && ModifierSMSTypeAbsenceRepas(smsType);
      },
      [&](uint32_t n) { return ModifierSMSTypeAbsenceInternatDeNumero(n, smsType); });
}

std::vector<std::string> DonnerDestinatairesSMSEleveCourant() {
  if (TableEleve().Xi() == nullptr) return {};
  return DonnerPersonnesJointesSMSEleve(TableEleve().NumeroCourant());
}

void EnregistrerSMSEnvoyesLigne(const TLigneAbsRet& ligne, uint8_t mode, uint32_t smsType) {
  // Past this test the row is an absence or a lateness, so `GenreSuiviLigneAbsRet` cannot return
  // 0xFF below.
  if ((mode == 0 && ligne.Genre != glaAbsence) || (mode == 1 && ligne.Genre != glaRetard) || mode > 1) return;
  {
    // The follow-ups name the recipients of the row's student.
    TTableDomaine::TPosition eleve(TableEleve());
    TTableDomaine::TPosition suivis(TableSuivi());
    // `PositionEleve` is a position in key 1, not a record number. If the student cannot be
    // reached, the return also skips the clearing of the SMS type.
    if (!PositionnerXi(TableEleve().Xi(), 1, ligne.PositionEleve)) return;
    EnregistrerSMSEnvoyesEleve(GenreSuiviLigneAbsRet(ligne.Genre), ligne.NumeroArticle, smsType);
  }
  // Runs after the block, once the student and follow-up positions are restored; 0 clears the
  // type.
  EcrireSMSTypeLigne(ligne, 0);
}

// `eleve` chooses who is written to, while the recording finds the student through the row's
// `PositionEleve`; the caller must pass the same student in both.
TResultatEnvoiSMSLigne EnvoyerSMSLigne(const TLigneAbsRet& ligne, uint8_t mode, uint32_t eleve, uint32_t smsType,
                                       const std::string& message, TBaseRegistre& registre) {
  TResultatEnvoiSMSLigne resultat;
  TypeListeSMSAEnvoyer liste;
  uint32_t nombre = 0;
  std::vector<int32_t> personnes;
  resultat.Prepare = CreerSMSResponsablesEleve(eleve, smsType, message, personnes, liste, nombre);
  if (!resultat.Prepare) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveSMSNonEnvoyes", "Aucun SMS n'a \xE9t\xE9 envoy\xE9."),
                    TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveErreurEnvoiSMS", "Erreur d'envoi des SMS"), kmAlerte, bmOk);
    return resultat;
  }
  // What the gateway did not take is removed there; the event keeps its SMS type.
  resultat.Envoye = EnvoyerSMSEtAfficherResultat(nombre, liste, registre, "EcnAffGrilleAbsRetEleveSMS");
  if (!resultat.Envoye) return resultat;
  // Counted after the sending because a request can go through with entries refused. With 3
  // prepared and 1 accepted, `Acceptes` is 1 and the event's SMS type is cleared; with 0 accepted
  // it stays.
  resultat.Acceptes = CompterSMSEnvoyes(nombre, liste);
  // Nothing went (every entry refused before the request): the event is left as it was.
  if (resultat.Acceptes != 0) EnregistrerSMSEnvoyesLigne(ligne, mode, smsType);
  return resultat;
}

void InstallerDestinatairesSMSSuivis() {
  // The hook takes no argument, so whoever calls it must first make the right student current, as
  // `EnregistrerSMSEnvoyesLigne` does.
  CrochetsSuivi().DestinatairesSMSEleveCourant.Installer("KorCourriersAbsRet", DonnerDestinatairesSMSEleveCourant);
}

}  // namespace korvale
