/*
 * Turns the infirmary's records into texts and answers for the screen. The vaccine and allergy
 * rows start from a medical record's number and gather its linked informations, while the visit
 * texts read whichever visit the table's cursor is on, so that cursor must be placed before they
 * are called. The creation functions only compute on dates counted in days, whose fraction is the
 * time of day. The last two functions instead look up the visit named by `PassageInfirmerieEdite`,
 * the one variable shared here.
 */
#include "screens/attendance/KorAffInfosEleveInfirmerie.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

uint32_t PassageInfirmerieEdite = 0;

namespace {

constexpr double kMinuteInfirmerie = 1.0 / 1440;

// Emptying the list first lets the same combo be filled again without doubling its four items. The
// texts come in the base's encoding and are converted for the screen.
void RemplirValeurs(TComboBox& ComboBox, std::string (*texte)(uint8_t)) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  for (uint8_t v = 0; v <= 3; ++v) items.Add(TexteBaseVersEcran(texte(v)), intptr_t(v));
}

// The remainder keeps the last two digits, which also shortens a year: 5 gives "05" and 2024 gives
// "24".
std::string DeuxChiffresInfirmerie(int32_t n) {
  char t[8];
  std::snprintf(t, sizeof t, "%02d", int(n % 100));
  return t;
}

// The informations of kind `genre` the record carries, in the order of their records.
std::vector<uint32_t> InfosDuDossier(uint8_t genre, uint32_t dossier) {
  std::vector<uint32_t> infos;
  if (dossier == 0) return infos;
  ParcourirInfosMedicalesDeTypeDuDossier(genre, dossier, [&] {
    infos.push_back(TableInfoMedicale().NumeroCourant());
    return false;
  });
  // The walk gathers the numbers in its own order; sorting them makes the rows follow the record
  // numbers whatever that order is.
  std::sort(infos.begin(), infos.end());
  return infos;
}

std::string TexteCleInfirmerie(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// A minute's whole count, so that times compare as the user types them.
int64_t MinutesInfirmerie(TDateTime t) { return std::llround(t * 1440); }

}  // namespace

void TUtilitaireAffichageTypeIntervention::Remplir(TComboBox& ComboBox) {
  RemplirValeurs(ComboBox, DonnerLibelleTypeIntervention);
}
void TUtilitaireAffichageIssueIntervention::Remplir(TComboBox& ComboBox) {
  RemplirValeurs(ComboBox, DonnerLibelleIssueIntervention);
}

// ---------------------------------------------------------------- the record's summary

std::string DonnerTexteMedecinTraitant(const std::string& nom, const std::string& telephone) {
  // The tests below look at the formatted number, not the one received, so a telephone that
  // formats to nothing counts as absent.
  const std::string numero = telephone.empty() ? std::string() : TUtilitaireTelephone::FormaterNumero(telephone);
  if (!nom.empty() && !numero.empty()) return nom + " - " + numero;
  if (!nom.empty()) return nom;
  if (!numero.empty()) return numero;
  // The literal is cut after \xE9 because a hexadecimal escape takes in all the hex digits that
  // follow it: the d, e and c of the next letters would be read as part of the character.
  return TexteCleInfirmerie("EcnAffInfosEleveInfirmeriePasDeMedecinTraitantConnu", "Pas de m\xE9" "decin traitant connu");
}

TDateTime DonnerDateRappelInfo(uint32_t dossier, uint32_t info) {
  if (dossier == 0 || info == 0) return 0;
  return DonnerDateRappelRelationDossierInfoMedical(dossier, info);
}

std::string TexteDateRappel(TDateTime date) {
  // Zero stands for a missing date; without this test it would be decoded and printed as a real
  // day.
  if (date <= 0) return {};
  const TDateDecodee d = DecoderDate(date);
  return DeuxChiffresInfirmerie(d.Jour) + "/" + DeuxChiffresInfirmerie(d.Mois) + "/" + DeuxChiffresInfirmerie(d.Annee);
}

std::vector<TLigneResumeMedical> DonnerLignesVaccins(uint32_t dossier, TDateTime aujourdhui) {
  std::vector<TLigneResumeMedical> lignes;
  for (uint32_t info : InfosDuDossier(INFO_MEDICALE_VACCINATION, dossier)) {
    TLigneResumeMedical l{DonnerLibelleInfoMedicaleDeReference(info)};
    const TDateTime rappel = DonnerDateRappelInfo(dossier, info);
    if (rappel > 0) {
      l.Texte += " - " + TexteDateRappel(rappel);
      // Whole days are compared, so a reminder due today is not late yet: 45000 against 45000.6
      // stays plain, and turns bold once `aujourdhui` reaches 45001.
      l.Gras = std::floor(rappel) < std::floor(aujourdhui);
    }
    lignes.push_back(l);
  }
  if (lignes.empty())
    lignes.push_back({TexteCleInfirmerie("EcnAffInfosEleveInfirmerieAucunVaccinConnu", "Aucun vaccin connu")});
  return lignes;
}

std::vector<TLigneResumeMedical> DonnerLignesAllergies(uint32_t dossier, const std::string& autresAllergies) {
  std::vector<TLigneResumeMedical> lignes;
  for (uint32_t info : InfosDuDossier(INFO_MEDICALE_ALLERGIE, dossier))
    lignes.push_back({DonnerLibelleInfoMedicaleDeReference(info)});
  if (lignes.empty())
    lignes.push_back({TexteCleInfirmerie("EcnAffInfosEleveInfirmerieAucuneAllergieConnue", "Aucune allergie connue")});
  // Added whether or not allergens were found, so a record without any can show the none-known row
  // followed by this one.
  if (!autresAllergies.empty())
    lignes.push_back({TexteCleInfirmerie("EcnAffInfosEleveInfirmerieAutresAllergies", "Autres allergies") + ": " + autresAllergies});
  return lignes;
}

// ---------------------------------------------------------------- the current visit

std::string DonnerTexteDatePassage(bool court) {
  const TDateDecodee d = DecoderDate(PassageInfirmerieCourant().HeureDepart);
  if (court) return DeuxChiffresInfirmerie(d.Jour) + "/" + DeuxChiffresInfirmerie(d.Mois);
  return DeuxChiffresInfirmerie(d.Jour) + " " + DonnerNomMois(d.Mois, false) + " " + std::to_string(d.Annee);
}

std::string DonnerTexteHeureDepart() { return TexteHeurePassage(PassageInfirmerieCourant().HeureDepart); }

std::string DonnerTexteHeureRetour() {
  const TDateTime retour = PassageInfirmerieCourant().HeureRetour;
  return retour == 0 ? std::string("  ?") : TexteHeurePassage(retour);
}

std::string DonnerNomAccompagnateur() {
  const uint32_t eleve = PassageInfirmerieCourant().NumeroAccompagnateur;
  return eleve == 0 ? std::string() : DonnerNomEleveDeReference(eleve, 3);
}

std::string DonnerCommentairePassage() { return DonnerCommentairePassageInfirmerie(false); }

std::string DonnerTitrePassage() {
  std::string t = TexteCleInfirmerie("KorAffInfosEleveInfirmeriePassageALInfirmerieDu", "Passage \xE0 l'infirmerie du") + " " +
                  DonnerTexteDatePassage(true) + " ";
  // With a return the title gives a span, "de 10:15 à 10:25"; without one it ends on the departure
  // alone, "à 10:15".
  if (PassageInfirmerieCourant().HeureRetour != 0)
    return t + TexteCleInfirmerie("KorConstDe", "de") + " " + DonnerTexteHeureDepart() + " " + TexteCleInfirmerie("KorConstA", "\xE0") + " " +
           DonnerTexteHeureRetour();
  return t + TexteCleInfirmerie("KorConstA", "\xE0") + " " + DonnerTexteHeureDepart();
}

std::string DonnerLibelleDetailPassage() {
  return TexteCleInfirmerie("KorConstLeMAJ", "Le") + " " + DonnerTexteDatePassage(false) + " " + TexteCleInfirmerie("KorConstA", "\xE0") + " " +
         DonnerTexteHeureDepart();
}

// ---------------------------------------------------------------- creation

TDateTime DonnerDepartPropose(TDateTime jour, TDateTime maintenant, TDateTime debut, TDateTime fin) {
  // The whole part comes from the chosen day and the fraction from the clock: day 45000 with a
  // clock at 45010.4 proposes 45000.4, which is 09:36 on the chosen day.
  const TDateTime propose = std::floor(jour) + (maintenant - std::floor(maintenant));
  return propose >= debut && propose < fin ? propose : debut;
}

THoraireCreationPassage VerifierHoraireCreationPassage(TDateTime jour, const std::string& texte, TDateTime debut,
                                                      TDateTime fin, TDateTime& depart, TDateTime& retour) {
  // A negative value is how the reader reports a text that is not a time; otherwise it is a
  // fraction of a day that can be added to the date.
  const double heure = LireHeurePassage(texte);
  if (heure < 0) return THoraireCreationPassage::NonValide;
  const TDateTime d = std::floor(jour) + heure;
  if (MinutesInfirmerie(d) < MinutesInfirmerie(debut) || MinutesInfirmerie(d) >= MinutesInfirmerie(fin) - 1) return THoraireCreationPassage::HorsJournee;
  // The two outputs are written only from here on, so after a refusal the caller's `depart` and
  // `retour` keep their former values.
  depart = d;
  // For a day ending at 18:00, a departure at 17:45 returns at 17:55, while one at 17:55 would
  // return at 18:05 and is brought back to 18:00.
  retour = MinutesInfirmerie(d + 10 * kMinuteInfirmerie) > MinutesInfirmerie(fin) ? fin : d + 10 * kMinuteInfirmerie;
  return THoraireCreationPassage::Accepte;
}

// ---------------------------------------------------------------- the selection window

bool EstEleveDuPassageCourant() {
  if (PassageInfirmerieEdite == 0 || !TableEleve().Xi()) return false;
  uint32_t eleve = 0;
  TablePassageInfirmerie().SurReference(PassageInfirmerieEdite, [&] {
    eleve = PassageInfirmerieCourant().NumeroEleve;
    return true;
  });
  // `eleve` is still 0 when no visit was read, and the first test keeps that from matching a
  // students table whose current number is 0 too.
  return eleve != 0 && eleve == TableEleve().NumeroCourant();
}

// The initial 0 is also the answer when the lookup never runs its callback, so callers have a
// single value for "nobody".
uint32_t DonnerAccompagnateurPassageCourant() {
  uint32_t accompagnateur = 0;
  if (PassageInfirmerieEdite != 0)
    TablePassageInfirmerie().SurReference(PassageInfirmerieEdite, [&] {
      accompagnateur = PassageInfirmerieCourant().NumeroAccompagnateur;
      return true;
    });
  return accompagnateur;
}

}  // namespace korvale
