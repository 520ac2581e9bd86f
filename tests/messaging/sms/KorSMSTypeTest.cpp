// SMS types: the default types, one label per category, the older category byte, the
// composition of a text, and a deletion refused or clearing what names the type.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorSessionDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/OrdreReseau.h"
#include "platform/AffichageMessage.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// Builds a base with the SMS types and the two kinds of record that name one here, the lateness
// reasons and the internship follow-ups. A deletion can then be tried against each of them, and
// the recorder keeps the message a refusal displays.
class SMSTypes : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCivilite();
    InitialiserFonction();
    InitialiserProfesseur();
    InitialiserMotifRetard();
    InitialiserSuiviStage();
    InitialiserSMSType();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    // Unhooks the recorder while it still exists, before the base fixture closes down.
    DefinirAfficheurMessages(nullptr);
    essai::Eleve::TearDown();
  }
  // Returns the record number of the new type, or 0 if the creation was refused. The new type is
  // left current, so a test can read it at once.
  static uint32_t Type(const std::string& libelle, uint8_t categorie, uint8_t genre = 1, const std::string& texte = "") {
    return CreerSMSType(libelle, categorie, genre, texte) ? TableSMSType().NumeroCourant() : 0;
  }
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(SMSTypes, ANewBaseHoldsTheTwoDefaultTypesAndTheDefaultsMakeOnlyTheMissing) {
  ASSERT_EQ(DonnerNombreSMSTypes(), 2u);
  for (const char* libelle : {"Absence", "Retard"}) {
    ASSERT_TRUE(RechercherSMSTypeParLibelle(libelle, CST_Responsables)) << libelle;
    EXPECT_EQ(SMSTypeCourant().GenreResponsables, 0);
    // Fields stand between the bytes AB and BB. The literal is split after the first one because
    // the D and a of "Date" are hexadecimal digits and would be read as part of the escape.
    EXPECT_NE(SMSTypeCourant().Texte.Lire().find("\xAB" "Date\xBB"), std::string::npos);
  }
  CreerSMSTypesParDefaut();
  EXPECT_EQ(DonnerNombreSMSTypes(), 2u);
  // Found in spite of the lower case, and left current for the deletion that follows. The defaults
  // then make this one again and do not double "Absence".
  ASSERT_TRUE(RechercherSMSTypeParLibelle("retard", CST_Responsables));
  ASSERT_TRUE(SupprimerSMSTypeCourant());
  CreerSMSTypesParDefaut();
  EXPECT_EQ(DonnerNombreSMSTypes(), 2u);
}

TEST_F(SMSTypes, ALabelIsUniqueWithinItsCategoryWhateverItsCase) {
  // Accepted although the default types hold the same label, since that one belongs to the
  // guardians' category; the next line stays in that category and is refused.
  EXPECT_NE(Type("Absence", CST_Professeurs), 0u);
  EXPECT_EQ(Type("ABSENCE", CST_Responsables, 0), 0u);
  // The text of 200 characters is cut to the 160 the record holds, and the creation still
  // succeeds.
  const uint32_t reunion = Type("R\xE9union", CST_Professeurs, 1, std::string(200, 'x'));
  ASSERT_NE(reunion, 0u);
  EXPECT_EQ(SMSTypeCourant().Texte.Lire().size(), 160u);
  // Renaming obeys the same rule as creation: "Absence" was added to the teachers' category above,
  // so "absence" is refused and the old label stays.
  EXPECT_FALSE(TableSMSType().SurReference(reunion, [] { return ModifierLibelleSMSType("absence"); }));
  EXPECT_EQ(DonnerLibelleSMSTypeDeReference(reunion), "R\xE9union");
  EXPECT_EQ(DonnerLibelleCategorieSMSType(CST_Responsables, 0), "Responsables d'\xE9l\xE8ves");
  EXPECT_EQ(DonnerLibelleCategorieSMSType(CST_Personnels, 1), "Personnels");
}

TEST_F(SMSTypes, AnOlderCategoryByteReadsInTodaysMeaning) {
  TTableDomaine& table = TableSMSType();
  const TDispositionFichier& ancienne = table.DispositionDeVersion({"", 8, 0, 0, 0});
  // The older byte held category and kind together: 0 and 1 both mean the guardians, with kind 0
  // or 1, and 3 means the staff.
  struct {
    uint8_t Octet, Categorie, Genre;
  } const CAS[] = {{0, CST_Responsables, 0}, {1, CST_Responsables, 1}, {3, CST_Personnels, 1}};
  for (const auto& c : CAS) {
    std::vector<uint8_t> fichier(188);
    fichier[0] = 5;
    EcrireTexteCourt(fichier.data() + 4, 20, "Absence");
    fichier[186] = c.Octet;
    // The reading must ignore this byte: a 7 found in the kind afterwards would mean that it was
    // taken over.
    fichier[187] = 7;  // meaningless then
    TArticleSMSType a{};
    ASSERT_TRUE(table.VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&a), CM_Creation));
    EXPECT_EQ(a.Categorie, c.Categorie) << int(c.Octet);
    EXPECT_EQ(a.GenreResponsables, c.Genre) << int(c.Octet);
    // The size is 188 bytes in both layouts; only the meaning of the last two changes, with the
    // category at 186 and the kind at 187.
    std::vector<uint8_t> ecrit(188);
    ASSERT_TRUE(table.VersFichier(table.DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), ecrit.data(),
                                  CM_Creation));
    EXPECT_EQ(ecrit[186], c.Categorie);
    EXPECT_EQ(ecrit[187], c.Genre);
  }
}

TEST_F(SMSTypes, ATextTakesTheFieldsOfItsRecipientKindWhateverTheirCase) {
  ParametresBase().IdentiteEtablissement1.Ecrire("COLLEGE DES LILAS");
  const uint32_t eleve = DonnerReferenceEleve(Creer("MARTIN", "lou"));
  ASSERT_TRUE(CreerProfesseur("DUPONT", "Anne"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  const std::string aujourdhui = DateCourteVersTexte(MaintenantCalendrier());
  // The field names match in any case, accented letters included. The third text names a teacher's
  // field for a guardian person: a field foreign to the recipient's kind stays as written, marks
  // included.
  struct {
    const char* Texte;
    uint8_t Genre;
    uint32_t Destinataire;
    std::string Attendu;
  } const CAS[] = {
      {"Le \xAB" "date\xBB : \xABNOM DE L'\xC9TABLISSEMENT\xBB", GDS_ResponsableEleve, eleve,
       "Le " + aujourdhui + " : COLLEGE DES LILAS"},
      {"\xABPr\xE9nom de l'\xE9l\xE8ve\xBB absente", GDS_ResponsableEleve, eleve, "Lou absente"},
      {"Bonjour \xABNom du professeur\xBB", GDS_PersonneResponsable, 1, "Bonjour \xABNom du professeur\xBB"},
      {"Bonjour \xABNom du professeur\xBB", GDS_Professeur, professeur,
       "Bonjour " + DonnerNomProfesseurDeReference(professeur, false, 0)},
  };
  for (const auto& c : CAS) EXPECT_EQ(ComposerTexteSMS(c.Texte, c.Genre, c.Destinataire), c.Attendu) << c.Texte;
}

// A type named by a follow-up stays, with its message; otherwise the reasons naming it lose it.
TEST_F(SMSTypes, ADeletionIsRefusedWhileAFollowUpNamesTheTypeAndClearsTheReasons) {
  const uint32_t type = Type("Convocation", CST_Responsables, 0);
  ASSERT_TRUE(CreerMotifRetard("TRANSPORT"));
  const uint32_t motif = TableMotifRetard().NumeroCourant();
  // Acts on the current reason, the one just created.
  ASSERT_TRUE(ModifierSMSTypeMotifRetard(type));
  ASSERT_TRUE(TableSMSType().SurReference(type, [] { return SupprimerSMSTypeCourant(); }));
  // The deletion went through, and the reason stays with no type instead of naming a record that
  // is gone.
  EXPECT_EQ(CopieArticle<TArticleMotifRetard>(TableMotifRetard(), motif).SMSType, 0u);
  EXPECT_TRUE(afficheur.messages.empty());
  // An unknown type is now refused where a record names one.
  const uint32_t autre = Type("Visite", CST_Responsables, 0);
  TArticleSuiviStage modele{};
  modele.NumeroEleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  ASSERT_TRUE(CreerSessionDeStage("Mai"));
  ASSERT_TRUE(CreerStage(TableSessionDeStage().NumeroCourant(), modele.NumeroEleve));
  modele.NumeroStage = TableStage().NumeroCourant();
  modele.NumeroObjetDossier = DonnerObjetDossierCourrierEnvoye();
  // No type has this number; the student, the internship and the object are real, so the type is
  // the only thing to refuse.
  modele.NumeroSMSType = 900;
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(CreerSuiviStageSurModele(modele, 0, &r));
  ASSERT_TRUE(r);
  // The refusal comes back as a result object whose secondary code tells its cause.
  EXPECT_EQ(dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire(), 114u);
  // Only the type changes in the model, and the creation now succeeds.
  modele.NumeroSMSType = autre;
  ASSERT_TRUE(CreerSuiviStageSurModele(modele));
  const uint32_t suivi = TableSuiviStage().NumeroCourant();
  // The follow-up blocks the deletion, unlike the reason above, which was simply cleared. Exactly
  // one message explains it, and the type and the follow-up both stay as they were.
  EXPECT_FALSE(TableSMSType().SurReference(autre, [] { return SupprimerSMSTypeCourant(); }));
  EXPECT_TRUE(TableSMSType().Existe(autre));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("suivi"), std::string::npos) << afficheur.messages[0];
  EXPECT_EQ(CopieArticle<TArticleSuiviStage>(TableSuiviStage(), suivi).NumeroSMSType, autre);
}

}  // namespace
}  // namespace korvale
