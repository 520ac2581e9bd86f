// The homework of the homework book and the links of its documents: one homework per content,
// date and text, their order, what a homework's deletion takes with it, the links' creation and
// reading, and the due date's label.
#include "domain/orientation/homework/KorTravailAFaire.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/DateHeure.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"

namespace korvale {
namespace {

using essai::Semaines;

// Each test sends a request block or calls the domain directly, then checks three things: the
// success value, the bytes of the last answer, and the row left current in the table. Requests
// name rows by ident, while the direct calls take table references, so the tests convert with
// DonnerIdent or IdentContenu before sending.
class TravauxAFaire : public essai::CahierDeTextesDeTest {
 protected:
  // The creation request's block: date, text, kind, 3 bytes not read, content ident.
  static std::string Bloc(double date, const std::string& texte, uint8_t genre, uint32_t identContenu) {
    std::string o(8, '\0');
    octets_le::EcrireDouble(reinterpret_cast<uint8_t*>(o.data()), date);
    // The three filler bytes are not zero on purpose: a handler reading the kind as a four-byte
    // integer would not find the 2 sent by the test.
    return o + Texte(texte, 255) + std::string(1, char(genre)) + "\xEE\xEE\xEE" + Entier(identContenu);
  }
  // Returns the texts in the order of the walk, so a comparison with a list checks the sorting as
  // well as the contents.
  static std::vector<std::string> DuContenu(uint32_t contenu) {
    std::vector<std::string> textes;
    // The comma operator adds the text, then makes the lambda return false. The walk goes on after
    // false; the four texts expected below depend on it.
    ParcourirTravauxAFaireDuContenuDeCours(contenu, [&] { return textes.push_back(DonnerTexteTravailAFaireCourant()), false; });
    return textes;
  }
};

TEST_F(TravauxAFaire, AContentHoldsOneHomeworkPerDueDateAndTextWhateverItsCase) {
  const uint32_t contenu = Contenu(NouveauCours(), Semaines({3}));
  const uint32_t identContenu = IdentContenu(contenu);
  // A reference, not a copy: the loop reads the counter before and after each request.
  int32_t& compteur = DonnerInfosBase(0).Compteurs[145];
  const struct {
    double date;
    const char* texte;
    uint8_t succes;
  } cas[] = {{46001, "Exercice 4 page 12", 1}, {46001, "EXERCICE 4 PAGE 12", 0}, {46002, "exercice 4 page 12", 1},
             {0, "Apprendre la le\xE7on", 1}, {46001, "Apprendre la le\xE7on", 1}};
  // The rows build on one another, so their order matters. The second repeats the first one's date
  // and text in capitals and is refused; the third has the same text a day later and passes.
  for (const auto& c : cas) {
    const int32_t avant = compteur;
    ASSERT_EQ(Requete(0x80930100, Bloc(c.date, c.texte, 2, identContenu)), c.succes) << c.texte;
    // A refusal also answers the next ident, without using it up. With the counter at 10, the
    // first row answers [1][11], the second [0][12] with the counter still at 11, and the third
    // [1][12].
    EXPECT_EQ(DerniereReponse(), std::string(1, char(c.succes)) + Entier(uint32_t(avant + 1))) << c.texte;
    EXPECT_EQ(compteur, avant + c.succes) << c.texte;
  }
  // The block carried the content's ident, but the row holds its table reference. The plus passes
  // a copy, because EXPECT_EQ takes references and one must not bind to a packed member.
  EXPECT_EQ(+TravailAFaireCourant().Contenu, contenu);
  EXPECT_EQ(TravailAFaireCourant().Genre, 2);
  // By due date, those without one first, then by text.
  EXPECT_EQ(DuContenu(contenu), (std::vector<std::string>{"Apprendre la le\xE7on", "Apprendre la le\xE7on",
                                                          "Exercice 4 page 12", "exercice 4 page 12"}));
  EXPECT_EQ(NombreTravauxAFaireDuContenuDeCours(contenu), 4u);
  // The two checks take no content as argument, so they run inside SurReference, on the content it
  // is given.
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] {
    return ContenuDeCoursATravailPourDate(46002) && !ContenuDeCoursATravailPourDate(46003);
  }));
  // A change onto another homework's date and text is refused; another date is free.
  const uint32_t dernier = uint32_t(compteur);
  // The last homework made is "Apprendre la leçon" at 46001, and the first row already holds this
  // text on that date. Once the date is moved to 46003, the very same request succeeds.
  EXPECT_EQ(Requete(0x80930201, Texte("exercice 4 PAGE 12", 255), dernier), 0);
  std::string date(8, '\0');
  octets_le::EcrireDouble(reinterpret_cast<uint8_t*>(date.data()), 46003);
  EXPECT_EQ(Requete(0x80930202, date, dernier), 1);
  EXPECT_EQ(Requete(0x80930201, Texte("exercice 4 PAGE 12", 255), dernier), 1);
}

// Homework due on a date is looked for over the courses of the same subject, class and group,
// those of the teacher when one is given.
TEST_F(TravauxAFaire, AHomeworkDueOnADateIsFoundOverTheCoursesOfTheSameSubjectAndClass) {
  const uint32_t maths = Matiere("MATHS"), francais = Matiere("FRANCAIS");
  const uint32_t lundi = NouveauCours(2, 1, maths), jeudi = NouveauCours(20, 1, maths), autre = NouveauCours(5, 1, francais);
  const uint32_t martin = Creer("MARTIN"), durand = Creer("DURAND");
  ASSERT_TRUE(CreerRelationCoursProfesseur(jeudi, martin));
  // Only jeudi is linked to martin, and only jeudi gets homework. The search from lundi with
  // martin therefore succeeds through jeudi, while durand finds nothing. Date 0 and course 0 find
  // nothing either.
  ASSERT_TRUE(Travail(Contenu(jeudi, Semaines({3})), "Exercice 2", 46001));
  const struct {
    uint32_t cours, professeur;
    double date;
    bool attendu;
  } cas[] = {{lundi, 0, 46001, true},  {jeudi, 0, 46001, true},  {lundi, martin, 46001, true},
             {lundi, durand, 46001, false}, {lundi, 0, 46002, false}, {autre, 0, 46001, false},
             {lundi, 0, 0, false},      {0, 0, 46001, false}};
  for (const auto& c : cas)
    EXPECT_EQ(ExisteTravailAFaireDuCoursPourDate(c.cours, c.professeur, c.date), c.attendu)
        << c.cours << " " << c.professeur << " " << c.date;
}

TEST_F(TravauxAFaire, AHomeworksDeletionTakesTheDocumentsLinkedOnlyToItWithTheirFiles) {
  const uint32_t contenu = Contenu(NouveauCours(), Semaines({3}));
  const uint32_t travail = Travail(contenu, "Lire le chapitre", 46001);
  const uint32_t partage = Document("partage"), seul = Document("seul");
  // Three links: partage to the content alone, partage to the homework, seul to the homework
  // alone. Deleting the homework takes the last two, so partage keeps one link and stays, while
  // seul has none left and goes.
  ASSERT_TRUE(CreerLienDocumentJoint(partage, 0, contenu));
  ASSERT_TRUE(CreerLienDocumentJoint(partage, travail, contenu));
  ASSERT_TRUE(CreerLienDocumentJoint(seul, travail, 0));
  EXPECT_EQ(NombreLiensDocumentJoint(partage), 2u);
  EXPECT_TRUE(RechercherLienDocumentTravail(partage, travail));
  EXPECT_TRUE(RechercherLienDocumentContenu(partage, contenu));
  // The path is taken now because the document's row no longer exists when the file's absence is
  // checked.
  const std::filesystem::path fichier = FichierDocument(seul);
  ASSERT_TRUE(std::filesystem::exists(fichier));

  EXPECT_EQ(Requete(0x80930300, "", TableTravailAFaire().DonnerIdent(travail)), 1);
  EXPECT_TRUE(TableDocumentJoint().Existe(partage));
  EXPECT_EQ(NombreLiensDocumentJoint(partage), 1u);
  EXPECT_TRUE(RechercherLienDocumentContenu(partage, contenu));
  EXPECT_FALSE(TableDocumentJoint().Existe(seul));
  EXPECT_FALSE(std::filesystem::exists(fichier));

  // Deleting a link leaves its document; deleting a document takes its links.
  ASSERT_TRUE(RechercherLienDocumentContenu(partage, contenu));
  // IdentCourant reads the row made current by the search just above, so nothing that moves the
  // current link may come between them.
  EXPECT_EQ(Requete(0x80960300, "", TableLienDocumentJoint().IdentCourant()), 1);
  EXPECT_TRUE(TableDocumentJoint().Existe(partage));
  ASSERT_TRUE(CreerLienDocumentJoint(partage, 0, contenu));
  EXPECT_EQ(Requete(0x80950300, "", TableDocumentJoint().DonnerIdent(partage)), 1);
  EXPECT_EQ(TableLienDocumentJoint().Nombre(), 0u);
}

TEST_F(TravauxAFaire, ALinkNeedsItsDocumentAndItsHomeworkOrContent) {
  const uint32_t contenu = Contenu(NouveauCours(), Semaines({3}));
  const uint32_t travail = Travail(contenu, "Lire", 0);
  const uint32_t document = Document("fiche");
  const uint32_t identDocument = TableDocumentJoint().DonnerIdent(document);
  const uint32_t identTravail = TableTravailAFaire().DonnerIdent(travail), identContenu = IdentContenu(contenu);
  const int32_t compteur = DonnerInfosBase(0).Compteurs[147];
  // Refused with the default answer: no document, no homework nor content.
  for (const std::string& bloc : {Entier(4242) + Entier(identTravail) + Entier(identContenu),
                                  Entier(identDocument) + Entier(4242) + Entier(0), Entier(identDocument) + Entier(0) + Entier(0)}) {
    // These refusals add nothing to the recorded answers, unlike the direct call below, which
    // writes its own.
    const size_t avant = envoi.serveur.reponses.size();
    EXPECT_EQ(Requete(0x80960100, bloc), 0);
    EXPECT_EQ(envoi.serveur.reponses.size(), avant);
  }
  // The routine answers [0][0] for a homework that does not exist.
  EXPECT_FALSE(CreerLienDocumentJoint(document, travail + 50, contenu));
  // The length 1 keeps the zero byte; built from the literal alone, the string would be empty.
  EXPECT_EQ(DerniereReponse(), std::string("\0", 1) + Entier(0));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[147], compteur);
  EXPECT_EQ(Requete(0x80960100, Entier(identDocument) + Entier(identTravail) + Entier(identContenu)), 1);
  EXPECT_EQ(DerniereReponse(), std::string("\x01", 1) + Entier(uint32_t(compteur + 1)));
  // The search uses table references although the request gave idents, which shows that all three
  // were translated.
  EXPECT_TRUE(RechercherLienDocumentTravailContenu(document, travail, contenu));
  EXPECT_EQ(Requete(0x80960301, ""), 0);
}

TEST_F(TravauxAFaire, ABaseFilesLinkWithoutDocumentIsNotRead) {
  const uint32_t contenu = Contenu(NouveauCours(), Semaines({3}));
  const uint32_t document = Document("fiche");
  auto lien = [&](uint32_t ident, uint32_t identDocument) {
    // A link record is four integers: its own ident, then those of the document, the homework (0
    // here, none) and the content.
    return Entier(ident) + Entier(identDocument) + Entier(0) + Entier(IdentContenu(contenu));
  };
  TFluxMemoire flux(lien(7, 0) + lien(8, TableDocumentJoint().DonnerIdent(document)));
  // The refused record comes first, so link 8 is read properly only if all of record 7 has been
  // consumed.
  DonnerTableMonoFichier(".RDT")->Lire(flux, 2, {"", 10, 0, 1, 0});
  EXPECT_EQ(TableLienDocumentJoint().Nombre(), 1u);
  EXPECT_FALSE(RechercherLienDocumentJoint(7));
  ASSERT_TRUE(RechercherLienDocumentJoint(8));
  EXPECT_EQ(LienDocumentJointCourant().Document, document);
  EXPECT_EQ(LienDocumentJointCourant().Contenu, contenu);
}

TEST_F(TravauxAFaire, TheDueDateIsNamedWithTheTranslatedDayAndMonth) {
  const uint32_t contenu = Contenu(NouveauCours(), Semaines({3}));
  // The literal "décembre" is cut after \xE9 because c and e are hexadecimal digits and would
  // extend the escape; the v of "février" is not one.
  const struct {
    double date;
    bool longs;
    const char* attendu;
  } cas[] = {{EncoderDate(2026, 2, 2), true, "lundi 2 f\xE9vrier"},
             {EncoderDate(2026, 2, 2), false, "lun. 2 f\xE9vr."},
             {EncoderDate(2025, 12, 14), true, "dimanche 14 d\xE9" "cembre"},
             {0, true, ""}};
  for (const auto& c : cas) {
    // The date and flag go into the text because the first two rows share a date: with the same
    // text, the second homework would be refused. The label is then read from the homework just
    // made, which is current.
    ASSERT_TRUE(Travail(contenu, "Lire " + std::to_string(c.date) + std::to_string(c.longs), c.date));
    EXPECT_EQ(DonnerLibelleDateTravailAFaireCourant(c.longs), c.attendu) << c.date;
  }
}

}  // namespace
}  // namespace korvale
