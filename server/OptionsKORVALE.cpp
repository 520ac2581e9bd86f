/*
 * Holds the live values of three option sets and declares each option to the options mechanism
 * with its name, variable, default, description and mode. A wrapper's DeclarerOptions passes the
 * same list whatever the mode, except that group headings are declared in mode 0 only. The test
 * set takes its defaults from a record built by DonnerOptionsTestParDefaut, which the start-up
 * reset also copies into the live values, so both agree.
 */
#include "server/OptionsKORVALE.h"

#include "foundation/system/DateHeure.h"

namespace korvale {

bool OptionKORVALEDebug = false;
bool VerificationSynchroRequeteActif = false;
bool OptionImpressionTraceCadre = false;
bool OptionImpressionAvecLoginMDP = false;
bool OptionImpressionParametresInfosLecture = false;
bool OptionImpressionParametresReinitialisation = false;
TOptionsTest OptionsTest;

namespace {
const bool Faux = false;

// Element e is bit e % 8 of byte e / 8: element 52 sets bit 4 of byte 6. Nothing checks the range,
// so the caller's array must be long enough.
void AjouterElement(uint8_t* ensemble, int element) { ensemble[element / 8] |= static_cast<uint8_t>(1u << (element % 8)); }

const TDescriptionType& TypeEnum() {
  // The names follow the numeric order of TypeEnumPourTest, from Un at 0 to Sept at 6; a change to
  // the enum must be made here and in TypeSet too.
  static const TDescriptionType t{"TypeEnumPourTest", {"Un", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept"}};
  return t;
}
const TDescriptionType& TypeSet() {
  static const TDescriptionType t{"TypeSetOfPourTest", {"Un", "Deux", "Trois", "Quatre", "Cinq", "Six", "Sept"}};
  return t;
}
}  // namespace

TOptionsTest DonnerOptionsTestParDefaut() {
  TOptionsTest d;
  // Elements 1 to 52 fit the 7 bytes, which have room for 0 to 55; bit 0 and bits 53 to 55 stay
  // clear.
  for (int e = 1; e <= 52; ++e) AjouterElement(d.MonDomaine, e);
  AjouterElement(d.TonSetOfType, Un);
  // Un is 0 and Quatre is 3, so the single byte becomes 1 + 8 = 9.
  AjouterElement(d.TonSetOfType, Quatre);
  for (int e : {1, 2, 3, 8, 9}) AjouterElement(d.TonSetOfNonType, e);
  d.UneDate = EncoderDate(2001, 11, 5);
  return d;
}

TOptionsWrapperKORVALE::TOptionsWrapperKORVALE() : TOptionsWrapper("Options KORVALE") {}

void TOptionsWrapperKORVALE::DeclarerOptions(int32_t mode) {
  // The literal is split after the last \xE9 because a hex escape takes every hex digit that
  // follows, and the e of "es" is one.
  DeclarerBooleen("debug", OptionKORVALEDebug, Faux, "active le mode de debug (acc\xE8s aux menus + infos d\xE9taill\xE9" "es)",
                  mode);
  if (mode == 0) DeclarerGroupe("VerificationSynchroRequete");
  DeclarerBooleen("VerificationSynchroRequete.actif", VerificationSynchroRequeteActif, Faux,
                  "active la v\xE9rification de synchonisation fichier/m\xE9moire", mode);
}

TOptionsWrapperImpressionKORVALE::TOptionsWrapperImpressionKORVALE() : TOptionsWrapper("Options KORVALE Impression") {}

void TOptionsWrapperImpressionKORVALE::DeclarerOptions(int32_t mode) {
  DeclarerBooleen("TraceCadre", OptionImpressionTraceCadre, Faux, "trace les cadres d'impression", mode);
  DeclarerBooleen("AvecLoginMDP", OptionImpressionAvecLoginMDP, Faux,
                  "Force la pr\xE9sence des logins et mot de passe sur les fiches identit\xE9s", mode);
  if (mode == 0) DeclarerGroupe("Parametres");
  DeclarerBooleen("Parametres.InfosLecture", OptionImpressionParametresInfosLecture, Faux,
                  "Informations de lecture des parametres d'impression utilisateurs", mode);
  DeclarerBooleen("Parametres.Reinitialisation", OptionImpressionParametresReinitialisation, Faux,
                  "R\xE9initialisation des parametres \xE0 chaque ouverture de fiche", mode);
}

TOptionsWrapperTest::TOptionsWrapperTest() : TOptionsWrapper("Test") {}

void TOptionsWrapperTest::DeclarerOptions(int32_t mode) {
  static const TOptionsTest d = DonnerOptionsTestParDefaut();
  TOptionsTest& v = OptionsTest;
  DeclarerBooleen("NotreBool", v.NotreBool, d.NotreBool, "ce que fait ce booleen", mode);
  DeclarerEntier("NotreInt", v.NotreInt, d.NotreInt, "une valeur enti\xE8re", mode);
  if (mode == 0) DeclarerGroupe("MesOptions");
  DeclarerChaine("MesOptions.MaChaine", v.MaChaine, d.MaChaine, "chaine pour test", mode);
  DeclarerEnumere("MesOptions.MonEnum", v.MonEnum, d.MonEnum, "enum pour test", TypeEnum(), mode);
  // The 7 is the byte length of MonDomaine, as 1 and 4 are those of the two sets below; each must
  // change with its array.
  DeclarerEnsemble("MesOptions.MonDomaine", v.MonDomaine, d.MonDomaine, "un domaine", 7, mode);
  DeclarerCardinal("MesOptions.UnCardinal", v.UnCardinal, d.UnCardinal, "un cardinal", mode);
  DeclarerInt64("MesOptions.UnInt64", v.UnInt64, d.UnInt64, "un Int64", mode);
  DeclarerExtended("MesOptions.UnExtended", v.UnExtended, d.UnExtended, "un Extended", mode);
  if (mode == 0) DeclarerGroupe("TesOptions");
  DeclarerEnsembleType("TesOptions.TonSetOfType", v.TonSetOfType, d.TonSetOfType, "set of typ\xE9", 1, TypeSet(),
                       mode);
  DeclarerEnsemble("TesOptions.TonSetOfNonType", v.TonSetOfNonType, d.TonSetOfNonType, "set of non typ\xE9", 4, mode);
  DeclarerDateTime("TesOptions.UneDate", v.UneDate, d.UneDate, "une date", mode);
}

void InitialiserOptionsKORVALE() {
  OptionKORVALEDebug = false;
  VerificationSynchroRequeteActif = false;
  OptionImpressionTraceCadre = false;
  OptionImpressionAvecLoginMDP = false;
  OptionImpressionParametresInfosLecture = false;
  OptionImpressionParametresReinitialisation = false;
  // The whole record is replaced because the member initialisers alone would leave the three sets
  // empty and the date at 0.
  OptionsTest = DonnerOptionsTestParDefaut();
}

}  // namespace korvale
