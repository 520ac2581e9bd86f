/*
 * Runs the SCONET import on small XML files and checks what it leaves in the base: labels and
 * codes, places, classes and groups, students, guardians and contacts. A test fills the base,
 * writes its files with Fichier and, where a window would open, installs a handler in its place;
 * it then calls Importer and reads the tables back. The chooser override joins the two halves, as
 * it hands the import the paths that Fichier stored by root element. Refused records are
 * recognised by their trace lines, counted per record class. Some tests call the conversion
 * functions directly, without an import.
 */
#include "exchange/national/ArticlesSconetKOR.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "domain/orientation/KorDepartement.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/reference/KorLienParente.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

// The import over the files written by the test (by root element), without the file window; the
// traces stay on.
class TBaseNomenclaturesEssai : public TBaseDbXMLSconetKOR {
 public:
  // A file is selected when the test wrote one for its root element; the others are left out, so a
  // test supplies just the files it is about. Returning true stands for the user confirming the
  // choice, without which the import would count as cancelled.
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>& fichiers, const std::string&) override {
    for (auto& f : fichiers) {
      const auto it = Chemins.find(f->Racine);
      f->Selectionne = it != Chemins.end();
      if (f->Selectionne) f->NomFichier = it->second;
    }
    // Called before the files are read, which lets a test put rows into the work tables as if
    // earlier records had recorded them.
    if (PendantChoix) PendantChoix();
    return true;
  }
  std::map<std::string, std::string> Chemins;
  std::function<void()> PendantChoix;  // runs with the import's work tables made
};

template <class A>
const A& Courant(TTableDomaine& table) {
  // The record is the table's current one, so a successful search or positioning has to come just
  // before the call.
  return ArticleDe<A>(table);
}

// The same header goes into each file, so that they agree on the school, the school year and the
// export time.
std::string Parametres() {
  return "<PARAMETRES><UAJ>0750001A</UAJ><ANNEE_SCOLAIRE>2024</ANNEE_SCOLAIRE><DATE_EXPORT>15/09/2024</DATE_EXPORT>"
         "<HORODATAGE>15/09/2024 10:12:13</HORODATAGE></PARAMETRES>";
}

class ArticlesSconetKOR : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserProvenance();
    InitialiserMotifDeSortie();
    InitialiserMEF();
    InitialiserRegimeEleve();
    InitialiserPays();
    InitialiserLieu();
    InitialiserCorrespondance();
    InitialiserCivilite();
    InitialiserRelationMatiereEleve();
    InitialiserEtablissement();
    InitialiserTelephoneEleve();
    InitialiserDepartement();
    // Copied before the guardians are initialised, so that TearDown can put back the services as
    // they stood before this test.
    servicesResponsable_ = ServicesResponsable();
    InitialiserResponsable();
  }
  // The work tables and the handlers go first, while the base they refer to still exists. The
  // correspondence handler captures the fixture, so it must not outlive it. The guardians'
  // services are restored last, once the parent class has finished with them.
  void TearDown() override {
    DetruireTablesImportation();
    ServicesFicheCorrespondance().Executer.Vider();
    EtatImportEntites() = {};
    ScolariteDeTest::TearDown();
    ServicesResponsable() = servicesResponsable_;
    // Registering a family with zero and a null pointer empties its entry, so that the next test
    // does not inherit the query families of the tables set up here.
    for (uint32_t famille : {0x1C0000u, 0x1D0000u, 0x1E0000u, 0x1F0000u, 0x200000u, 0x220000u, 0x240000u, 0x4B0000u, 0x260000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Wraps the data in the XML declaration, the root element and the common header. A second call
  // with the same root overwrites the file and its entry, which is how tests replace the students'
  // file written by a derived fixture's SetUp. The content is declared as ISO-8859-1, so any
  // accented letter must be given as a single byte.
  void Fichier(const std::string& racine, const std::string& donnees) {
    const std::string chemin = dossier_ / (racine + ".xml");
    std::ofstream(chemin, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<" << racine
                                            << " VERSION=\"1.0\">" << Parametres() << "<DONNEES>" << donnees
                                            << "</DONNEES></" << racine << ">";
    base_.Chemins[racine] = chemin;
  }
  // The correspondence windows answer "validate" and note the names they were given.
  void NoterCorrespondances() {
    ServicesFicheCorrespondance().Executer.Installer("essai", [this](TFicheCorrespondanceLum& fiche) {
      const bool classes = fiche.Genre() == GFC_Classes;
      // The kind of window tells which work table it would show. Classes are noted as number, name
      // and school code, such as "1:6B:0750001A", and groups as number and name, such as
      // "1:G_ESP".
      PXi table = TableImportation(classes ? TABLE_DIVISIONS_A_RAPPROCHER : TABLE_GROUPES_A_RAPPROCHER);
      // Records are numbered from 1, so the loop includes the count itself.
      for (uint32_t n = 1; n <= DonnerNombreArticlesXi(table); ++n) {
        if (classes) {
          TDivisionARapprocher d{};
          CopierArticleXi(table, n, &d);
          aRapprocher_.push_back(std::to_string(d.Ident) + ":" + d.Nom.Lire() + ":" + d.CodeRNE.Lire());
        } else {
          TGroupeARapprocher g{};
          CopierArticleXi(table, n, &g);
          aRapprocher_.push_back(std::to_string(g.Ident) + ":" + g.Nom.Lire());
        }
      }
      return int32_t(RESULTAT_VALIDE);
    });
  }
  // Traces are switched on because Avertissements reads them. The flag starts at true so that an
  // import which returns without clearing it fails the check. A failed ASSERT leaves this helper
  // but not the test that called it, whose later checks then run as well.
  void Importer() {
    base_.AvecTraces = true;
    bool annule = true;
    base_.Importer(annule);
    ASSERT_FALSE(annule);
  }
  // The trace lines that are a transfer warning of that record class.
  int Avertissements(const std::string& classe) const {
    int n = 0;
    // The text following the class name is part of the search, so a class whose name merely starts
    // the same way is not counted. Each matching line adds one.
    for (const std::string& l : base_.LignesTrace)
      n += l.find("TArticleDbSconetBEE" + classe + " - Erreur lors du transfert") != std::string::npos;
    return n;
  }

  test::TDossierEchanges dossier_;
  test::TMessagesEchanges messages_;
  TBaseNomenclaturesEssai base_;
  std::vector<std::string> aRapprocher_;
  TServicesResponsable servicesResponsable_;
};

TEST_F(ArticlesSconetKOR, NomenclaturesAreFoundByLabelOrCreatedAndTakeTheFileCodes) {
  // A profession the base holds under the file's label, with its own short label and code.
  ASSERT_TRUE(CreerProfession("CADRE DE LA FONCTION PUBLIQUE", "99"));
  ASSERT_TRUE(ModifierLibelleCourtProfession("CAD"));
  // Kept to prove later that the import reused this record: finding the label alone would not show
  // whether it had been created again.
  const uint32_t profession = TableProfession().NumeroCourant();
  // The file refers to its own records by code: the pair in PCS_SITUATIONS_EMPLOI names profession
  // 33 and situation 1, so it can be linked only through the codes given to both. The second
  // kinship link has a short label but no long one, which is the case refused below.
  Fichier("BEE_NOMENCLATURES",
          "<LIENS_PARENTE><LIEN_PARENTE CODE_PARENTE=\"2\" LIBELLE_COURT=\"MERE\" LIBELLE_LONG=\"MERE\"/>"
          "<LIEN_PARENTE CODE_PARENTE=\"9\" LIBELLE_COURT=\"SANS\"/></LIENS_PARENTE>"
          "<PROFESSIONS><PROFESSION CODE_PROFESSION=\"33\" LIBELLE_COURT=\"CADRE\" "
          "LIBELLE_LONG=\"CADRE DE LA FONCTION PUBLIQUE\"/></PROFESSIONS>"
          "<SITUATIONS_EMPLOI><SITUATION_EMPLOI CODE_SITUATION=\"1\" LIBELLE_COURT=\"OCCUPE\" "
          "LIBELLE_LONG=\"OCCUPE UN EMPLOI\"/></SITUATIONS_EMPLOI>"
          "<PCS_SITUATIONS_EMPLOI><PCS_SITUATION CODE_PROFESSION=\"33\" CODE_SITUATION=\"1\"/></PCS_SITUATIONS_EMPLOI>"
          "<PROVENANCES><PROVENANCE CODE_PROVENANCE=\"1\" LIBELLE_COURT=\"MEME\" LIBELLE_LONG=\"MEME ETAB\"/></PROVENANCES>"
          "<MOTIFS_SORTIE><MOTIF_SORTIE CODE_MOTIF_SORTIE=\"DEM\" LIBELLE_COURT=\"DEM\" "
          "LIBELLE_LONG=\"DEMENAGEMENT\"/></MOTIFS_SORTIE>"
          "<STATUTS_ELEVE><STATUT_ELEVE CODE_STATUT=\"ST\" LIBELLE_COURT=\"SCO\" LIBELLE_LONG=\"SCOLAIRE\"/></STATUTS_ELEVE>"
          "<REGIMES><REGIME CODE_REGIME=\"2\" LIBELLE_COURT=\"DP\" "
          "LIBELLE_LONG=\"DEMI-PENSIONNAIRE DANS L'ETABLISSEMENT SCOLAIRE\"/></REGIMES>");
  Importer();

  // Found by its label: the label and short label stay, the code is the file's.
  EXPECT_EQ(TableProfession().Nombre(), 1u);
  ASSERT_TRUE(PositionnerProfessionSurLibelle("CADRE DE LA FONCTION PUBLIQUE"));
  EXPECT_EQ(TableProfession().NumeroCourant(), profession);
  // The file's short label "CADRE" does not replace the stored "CAD"; of the matched record, the
  // code is what changes, from "99" to "33".
  EXPECT_EQ(Courant<TArticleProfession>(TableProfession()).LibelleCourt.Lire(), "CAD");
  EXPECT_EQ(Courant<TArticleProfession>(TableProfession()).CodeSconet.Lire(), "33");
  // Created, with the short label the kinship links take and every code.
  ASSERT_TRUE(PositionnerLienParenteSurLibelle("MERE"));
  EXPECT_EQ(Courant<TArticleLienParente>(TableLienParente()).LibelleCourt.Lire(), "MERE");
  EXPECT_EQ(Courant<TArticleLienParente>(TableLienParente()).CodeSconet.Lire(), "2");
  ASSERT_TRUE(PositionnerSituationSurLibelle("OCCUPE UN EMPLOI"));
  EXPECT_EQ(Courant<TArticleSituation>(TableSituation()).CodeSconet.Lire(), "1");
  ASSERT_TRUE(PositionnerProvenanceSurLibelle("MEME ETAB"));
  EXPECT_TRUE(PositionnerMotifDeSortieSurLibelle("DEMENAGEMENT"));
  ASSERT_TRUE(PositionnerStatutEleveSurLibelle("SCOLAIRE"));
  EXPECT_EQ(Courant<TArticleStatutEleve>(TableStatutEleve()).CodeSconet.Lire(), "ST");
  // A regime's label is cut to 50.
  EXPECT_TRUE(RechercherRegimeEleveParLibelle("DEMI-PENSIONNAIRE DANS L'ETABLISSEMENT SCOLAIRE"));
  // The pair of the profession and the situation the file linked.
  ASSERT_TRUE(PositionnerSituationSurLibelle("OCCUPE UN EMPLOI"));
  EXPECT_TRUE(PositionnerRelationProfessionSituation(TableSituation().NumeroCourant(), profession));
  // A kinship link without a label is a warning, and nothing.
  EXPECT_EQ(Avertissements("NomencLienParente"), 1);
  // The refused link left no half-filled record behind: "MERE" is alone in the table.
  EXPECT_EQ(TableLienParente().Nombre(), 1u);
}

TEST_F(ArticlesSconetKOR, SubjectsMEFAndProgrammes) {
  // Two management codes of one label are two subjects; the modality letters of the programmes
  // S, O, F, N, X and any other give 1 to 5 and 0; an MEF without a printed label is a warning.
  const char* lettres[] = {"S", "O", "F", "N", "X", "Z"};
  // Each turn of the loop builds a subject and the programme that uses it. For i = 2 the subject
  // is 030202 with management code AGL2, and its programme has the letter "F", so the modality
  // expected at the end is 3. The label is the same for the six, which leaves the management code
  // to tell them apart.
  std::string matieres = "<MATIERES>", programmes = "<PROGRAMMES>";
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    matieres += "<MATIERE CODE_MATIERE=\"03020" + n + "\"><CODE_GESTION>AGL" + n +
                "</CODE_GESTION><LIBELLE_COURT>ANGLAIS</LIBELLE_COURT></MATIERE>";
    programmes += "<PROGRAMME><CODE_MEF>10010012110</CODE_MEF><CODE_MATIERE>03020" + n +
                  "</CODE_MATIERE><CODE_MODALITE_ELECT>" + lettres[i] + "</CODE_MODALITE_ELECT></PROGRAMME>";
  }
  matieres += "<MATIERE CODE_MATIERE=\"999999\"><CODE_GESTION>VIDE</CODE_GESTION></MATIERE></MATIERES>";
  // This programme names the MEF that has no LIBELLE_EDITION. As that MEF is refused, its code
  // leads to no record and the programme is refused in turn.
  programmes += "<PROGRAMME><CODE_MEF>10010012111</CODE_MEF><CODE_MATIERE>030200</CODE_MATIERE></PROGRAMME></PROGRAMMES>";
  Fichier("BEE_NOMENCLATURES",
          "<MEFS><MEF CODE_MEF=\"10010012110\"><FORMATION>6EME</FORMATION><SPECIALITE>BILANG</SPECIALITE>"
          "<LIBELLE_EDITION>6EME BILANGUE</LIBELLE_EDITION></MEF>"
          "<MEF CODE_MEF=\"10010012111\"><FORMATION>5EME</FORMATION><LIBELLE_LONG>5EME</LIBELLE_LONG></MEF></MEFS>" +
              matieres + programmes);
  Importer();

  // The gauge's scale is the subjects' count (the MEF and programmes do not move it).
  EXPECT_EQ(base_.DonnerFichePatience().Maximum(), 7);
  EXPECT_FALSE(base_.DonnerFichePatience().Visible());
  ASSERT_TRUE(RechercherMEF("6EME", "BILANG"));
  const uint32_t mef = TableMEF().NumeroCourant();
  EXPECT_EQ(ArticleDe<TArticleMEF>(TableMEF()).CodeMEF.Lire(), "10010012110");
  EXPECT_FALSE(RechercherMEF("5EME", ""));
  EXPECT_EQ(Avertissements("NomencMEF"), 1);
  // The subject without a label is a warning; the programme of the unlinked MEF another.
  EXPECT_EQ(Avertissements("NomencMatiere"), 1);
  EXPECT_EQ(Avertissements("NomencProgramme"), 1);
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i);
    // Label and management code are searched together, since the label alone would match six
    // subjects.
    ASSERT_TRUE(RechercherMatiereParLibelleEtCode("ANGLAIS", "AGL" + n)) << n;
    const uint32_t matiere = TableMatiere().NumeroCourant();
    EXPECT_EQ(MatiereCourante().CodeSconet.Lire(), "03020" + n);
    // The index gives 1 to 5 for the five known letters, and the sixth letter, "Z", gives 0.
    EXPECT_TRUE(PositionnerProgrammeMEF(matiere, mef, i < 5 ? uint8_t(i + 1) : uint8_t(0))) << lettres[i];
  }
}

TEST_F(ArticlesSconetKOR, GeographyFindsWithoutCreatingAndTheSchoolIdentityIsWritten) {
  // Stored under a code other than the file's 127, so the match can come from the label alone and
  // the new code shows that the record was updated.
  ASSERT_TRUE(CreerPays("999", "ITALIE", "ITALIENNE"));
  const uint32_t italie = TablePays().NumeroCourant();
  ASSERT_TRUE(CreerLieu(0, 0, "PARIS"));
  const uint32_t paris = TableLieu().NumeroCourant();
  Fichier("BEE_GEOGRAPHIQUE",
          "<PAYS_NATIONALITES><PAYS_NATIONALITE CODE_PAYS=\"127\" LIBELLE_COURT=\"ITALIE\" LIBELLE_LONG=\"ITALIE\"/>"
          "<PAYS_NATIONALITE CODE_PAYS=\"216\" LIBELLE_COURT=\"BELGIQUE\" LIBELLE_LONG=\"BELGIQUE\"/></PAYS_NATIONALITES>"
          "<COMMUNES><COMMUNE CODE_COMMUNE_INSEE=\"75056\" CODE_DEPARTEMENT_INSEE=\"075\" LIBELLE_LONG=\"PARIS\"/>"
          "<COMMUNE CODE_COMMUNE_INSEE=\"69123\" CODE_DEPARTEMENT_INSEE=\"069\" LIBELLE_LONG=\"LYON\"/></COMMUNES>");
  // The school's town is given by its INSEE code and not by name. The import has to find 75056
  // among the communes of the geographic file to write "PARIS" in the identity.
  Fichier("BEE_COMMUN",
          "<UAJ><ETAB_UAJ_ID>0750001A</ETAB_UAJ_ID><DENOM_PRINC>COLLEGE VICTOR HUGO</DENOM_PRINC>"
          "<LIGNE1_ADRESSE>6 RUE DES ECOLES</LIGNE1_ADRESSE><LIGNE2_ADRESSE>BP 12</LIGNE2_ADRESSE>"
          "<TELEPHONE>0102030405</TELEPHONE><TELECOPIE>0102030406</TELECOPIE><MEL_1>ce.0750001a@ac.fr</MEL_1>"
          "<CODE_POSTAL>75005</CODE_POSTAL><CODE_COMMUNE_INSEE>75056</CODE_COMMUNE_INSEE></UAJ>");
  // Taken before the import, because the file also brings a country and a town the base lacks,
  // BELGIQUE and LYON, and neither may add a record.
  const uint32_t pays = TablePays().Nombre(), lieux = TableLieu().Nombre();
  Importer();

  // Nothing is created; what is found takes the file's code.
  EXPECT_EQ(TablePays().Nombre(), pays);
  EXPECT_FALSE(PositionnerPaysSurLibelle("BELGIQUE"));
  ASSERT_TRUE(PositionnerPaysSurNumero(DonnerIdentPays(italie)));
  EXPECT_EQ(ArticleDe<TArticlePays>(TablePays()).Code.Lire(), "127");
  EXPECT_EQ(TableLieu().Nombre(), lieux);
  ASSERT_TRUE(LireArticleXi(TableLieu().Xi(), paris));
  EXPECT_EQ(LieuCourant().CodePostal.Lire(), "75056");

  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.IdentiteEtablissement1.Lire(), "COLLEGE VICTOR HUGO");
  EXPECT_EQ(p.IdentiteEtablissement2.Lire(), "6 RUE DES ECOLES BP 12   ");
  EXPECT_EQ(p.IdentiteEtablissement3.Lire(), "75005");
  EXPECT_EQ(p.IdentiteEtablissement4.Lire(), "PARIS");
  EXPECT_EQ(p.IdentiteEtablissement7.Lire(), "0102030405");
  EXPECT_EQ(p.IdentiteEtablissement8.Lire(), "0102030406");
  EXPECT_EQ(p.EMailEtablissement.Lire(), "ce.0750001a@ac.fr");
}

TEST_F(ArticlesSconetKOR, DivisionsAndGroupsTheBaseDoesNotHoldGoToTheCorrespondence) {
  ASSERT_NE(CreerC("6A"), 0u);
  ASSERT_NE(CreerC("6B"), 0u);
  // Acts on the current class, which is the 6B just created; the call must stay directly after
  // that creation, or it would flag another class.
  ASSERT_TRUE(ModifierHistoriqueClasse(1));
  ASSERT_NE(CreerG("G_ANG1"), 0u);
  Fichier("BEE_STRUCTURES",
          "<DIVISIONS><DIVISION CODE_STRUCTURE=\"6A\"/><DIVISION CODE_STRUCTURE=\"6B\"><CODE_RNE>0750001A</CODE_RNE>"
          "</DIVISION><DIVISION CODE_STRUCTURE=\"6C\"/></DIVISIONS>"
          "<GROUPES><GROUPE CODE_STRUCTURE=\"G_ANG1\"/><GROUPE CODE_STRUCTURE=\"G_ESP\"/></GROUPES>");
  // Without a handler in place the import would have no answer from the correspondence windows, so
  // it has to be installed before the run.
  NoterCorrespondances();
  Importer();
  // The class held only in the history goes as the unknown one; each table numbers from 1.
  EXPECT_EQ(aRapprocher_, (std::vector<std::string>{"1:6B:0750001A", "2:6C:", "1:G_ESP"}));
  // 6A and G_ANG1 exist in the base under the file's names, so they are matched without a question
  // and without a message.
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ArticlesSconetKOR, StudentsLeaveTheGroupsTheFileKnowsAndNoLongerGivesThem) {
  const uint32_t a = CreerC("6A");
  // LATIN and GREC bear the same names in the file, ALL is missing from it, and ESP2 can be
  // reached through the correspondence below. Each stands for one way a group can relate to the
  // file.
  const uint32_t latin = CreerG("LATIN"), grec = CreerG("GREC"), allemand = CreerG("ALL"), espagnol = CreerG("ESP2");
  // ESP2 was matched with the file's ESPAGNOL by an earlier import.
  ASSERT_TRUE(CreerCorrespondance(TableGroupe().DonnerIdent(espagnol), "ESPAGNOL", "", GC_Groupe));
  // Places the student in 6A for the school year, then in the listed groups over the same period,
  // and returns the student's number for the comparisons at the end.
  const auto eleveDans = [&](const std::string& nom, std::vector<uint32_t> groupes) {
    const uint32_t eleve = CreerE(nom);
    EXPECT_TRUE(AffecterEleveAClasse(eleve, a, essai::JourScolaire(9, 2), DonnerFinAnneeScolaireClasses()));
    for (uint32_t g : groupes)
      AffecterEleveAGroupe(eleve, g, essai::JourScolaire(9, 2), DonnerFinAnneeScolaireClasses());
    return eleve;
  };
  const uint32_t change = eleveDans("CHANGE", {latin, allemand});
  const uint32_t sansGroupe = eleveDans("SANS", {latin});
  const uint32_t sorti = eleveDans("SORTI", {});
  const uint32_t dernier = eleveDans("DERNIER", {espagnol});
  Fichier("BEE_STRUCTURES",
          "<DIVISIONS><DIVISION CODE_STRUCTURE=\"6A\"/></DIVISIONS><GROUPES><GROUPE CODE_STRUCTURE=\"LATIN\"/>"
          "<GROUPE CODE_STRUCTURE=\"GREC\"/><GROUPE CODE_STRUCTURE=\"ESPAGNOL\"/></GROUPES>");
  // What the students' structure rows recorded, in file order.
  base_.PendantChoix = [&] {
    // Group 0 records a student for whom the file gives no group. Such a row still matters: it is
    // what makes SANS leave LATIN and DERNIER leave ESP2.
    AjouterGroupeEleveImporte(grec, change);
    AjouterGroupeEleveImporte(0, sansGroupe);
    AjouterGroupeEleveImporte(grec, sorti);
    AjouterGroupeEleveImporte(0, dernier);
  };
  // Declared a leaver before the run. The file's rows would have him join GREC without leaving any
  // group, and no change may be proposed for that.
  base_.AjouterEleveSorti(sorti);
  NoterCorrespondances();
  // Each entry is a student, the group left and the group joined, with 0 where there is none.
  // Leaving LATIN and joining GREC are thus one row for CHANGE, not two.
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> lignes;
  ServicesChangementsClasse().Executer.Installer("essai", [&](TFicheMAJClassePostImport&) {
    PXi t = TableChangementsClasseEleves();
    for (uint32_t n = 1; n <= DonnerNombreArticlesXi(t); ++n) {
      TChangementClasseEleve c{};
      CopierArticleXi(t, n, &c);
      // The table mixes heading rows with the students' rows, so the headings are skipped. The
      // student is converted to the reference that the creation helpers returned.
      if (!c.Entete) lignes.emplace_back(table->DonnerReference(c.Eleve), c.Ancien, c.Nouveau);
    }
    // Cancelling leaves the proposals unapplied; the test is about what would be offered.
    return int32_t(RESULTAT_ANNULE);
  });
  Importer();
  // The handler holds references to local variables and TearDown does not empty this service, so
  // it has to be removed before the test ends.
  ServicesChangementsClasse().Executer.Vider();
  // ALL, unknown to the file, stays; the leaver that would only join gets nothing; the last
  // student leaves the group it was matched under another name.
  EXPECT_EQ(lignes, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
                        {change, latin, grec}, {sansGroupe, latin, 0}, {dernier, espagnol, 0}}));
}

TEST_F(ArticlesSconetKOR, AFileStudentMatchesByNationalIdentifierElseByIdentity) {
  // The identity is a name, a first name and a birth date given as a day number; the national
  // identifier is added to this one student, and the other is reachable by identity alone.
  TArticleEleve m = Modele("DUPONT", "Paul", 40000);
  m.INE.Ecrire("ABC123");
  const uint32_t dupont = table->DonnerReference(Creer(m));
  const uint32_t autre = table->DonnerReference(Creer("MARTIN", "Zo\xEB", 41000));
  struct TCas {
    const char* National;
    const char* Nom;
    const char* Prenom;
    double Naissance;
    uint32_t Attendu;  // 0: none
  };
  // The identifier is tried first, and an empty or unknown one falls back to the identity. There
  // the name must match exactly, case included, and the birth date to the day. The first name is
  // compared without outer blanks, case or accents, so "ZOE" finds the stored "Zo\xEB" while
  // "Pierre" does not find "Paul".
  const TCas cas[] = {
      {"ABC123", "AUTRE", "Nom", 1, dupont},        // the identifier wins over the identity
      {"ZZZ999", "DUPONT", "Paul", 40000, dupont},  // an identifier the base does not know
      {"", "DUPONT", "  paul ", 40000, dupont},     // the first name differs in case only
      {"", "Dupont", "Paul", 40000, 0},             // the name differs in case
      {"", "DUPONT", "Paul", 40001, 0},
      {"", "DUPONT", "Pierre", 40000, 0},
      {"", "MARTIN", "ZOE", 41000, autre},          // the stored first name in plain ASCII
      {"", "ZORRO", "Zoe", 41000, 0},               // nobody at or after the key
  };
  const TClasseArticleSconet& classe = ClasseArticleSconet("EleveEleve");
  for (const TCas& c : cas) {
    // The record class makes the object, whose ownership passes to the pointer here. Its fields
    // are filled by name, as reading a file would do, so no import has to run.
    std::unique_ptr<TArticleDbSconet> e(static_cast<TArticleDbSconet*>(classe.CreerArticle()));
    e->Valeur("IdNational").Texte = c.National;
    e->Valeur("Nom").Texte = c.Nom;
    e->Valeur("Prenom").Texte = c.Prenom;
    e->Valeur("DateNaiss").Date = c.Naissance;
    EXPECT_EQ(TrouverEleveSconet(*e), c.Attendu != 0) << c.Nom << " " << c.Prenom;
    if (c.Attendu != 0) {
      // On success the student table is left on the match, which callers rely on; without a match
      // its position says nothing and is not checked.
      EXPECT_EQ(table->NumeroCourant(), c.Attendu) << c.Nom;
    }
  }
}

TEST(LieuNaissanceSconet, TheDepartementNumberFollowsTheTown) {
  // A leading zero is dropped, so "075" gives 75 and "02A" gives 2A, while "974" keeps its three
  // characters. For 099, 970, 990 and an empty code the town stays without a number.
  const std::pair<const char*, const char*> cas[] = {
      {"02A", "AJACCIO (2A)"}, {"075", "AJACCIO (75)"}, {"095", "AJACCIO (95)"}, {"974", "AJACCIO (974)"},
      {"099", "AJACCIO"},      {"970", "AJACCIO"},      {"990", "AJACCIO"},      {"", "AJACCIO"}};
  for (const auto& [departement, nom] : cas) EXPECT_EQ(NomLieuNaissanceSconet("AJACCIO", departement), nom) << departement;
}

TEST_F(ArticlesSconetKOR, CountriesOfTheStudentsAreFoundOrCreatedInTheirForm) {
  ASSERT_TRUE(CreerPays("127", "ITALIE", "ITALIENNE"));
  const uint32_t italie = TablePays().NumeroCourant();
  const TClasseArticleSconet& classe = ClasseArticleSconet("GeoPaysNationalite");
  // Builds a country record in memory. The object lives until the end of the statement that uses
  // it, so PaysSconet can receive it as a temporary.
  const auto pays = [&](const char* code, const char* court, const char* long_) {
    std::unique_ptr<TArticleDbSconet> p(static_cast<TArticleDbSconet*>(classe.CreerArticle()));
    p->Valeur("CodePays").Texte = code;
    p->Valeur("LibelleCourt").Texte = court;
    p->Valeur("LibelleLong").Texte = long_;
    return p;
  };
  // Found by the nationality label in either form.
  EXPECT_EQ(PaysSconet(*pays("127", "ITALIE", "ITALIENNE"), true), italie);
  // The short label "ITAL." is not the stored one; the nationality "ITALIENNE" is what identifies
  // the country here.
  EXPECT_EQ(PaysSconet(*pays("127", "ITAL.", "ITALIENNE"), false), italie);
  // Absent: created, the nationality form with its long label twice, the country form with both.
  const uint32_t nombre = TablePays().Nombre();
  const uint32_t suede = PaysSconet(*pays("134", "SUEDE", "SUEDOISE"), true);
  ASSERT_NE(suede, 0u);
  EXPECT_EQ(DonnerLibellePays(suede), "SUEDOISE");
  // The code 134 was already used for SUEDE just above. A second record is still made, which shows
  // that labels decide the match and not the code.
  const uint32_t espagne = PaysSconet(*pays("134", "ESPAGNE", "ESPAGNOLE"), false);
  ASSERT_NE(espagne, 0u);
  EXPECT_EQ(DonnerLibellePays(espagne), "ESPAGNE");
  EXPECT_EQ(DonnerNationalitePays(espagne), "ESPAGNOLE");
  // Two creations in total: the two searches for ITALIE ran before the count and the two new
  // countries after it.
  EXPECT_EQ(TablePays().Nombre(), nombre + 2);
}

TEST_F(ArticlesSconetKOR, GuardianCivilitiesComeFromTheirLabelElseFromTheKinshipCode) {
  const uint32_t monsieur = DonnerCiviliteParDefaut(TCiviliteParDefaut::Monsieur);
  ASSERT_NE(monsieur, 0u);
  // The label, trimmed of its blanks, wins over kinship code 1, which alone would give Monsieur.
  // As the base has no "DR", it is created.
  const uint32_t docteur = CiviliteSconet("  DR  ", "1");
  ASSERT_NE(docteur, 0u);
  EXPECT_EQ(DonnerLibelleCivilite(docteur), "DR");
  // The second call finds the civility made by the first instead of adding a twin.
  EXPECT_EQ(CiviliteSconet("DR", ""), docteur);
  EXPECT_EQ(CiviliteSconet("", "1"), monsieur);
  EXPECT_EQ(CiviliteSconet("", "2"), DonnerCiviliteParDefaut(TCiviliteParDefaut::Madame));
  // A label made of blanks counts as empty, so the kinship code decides: 0 gives the couple, 1
  // Monsieur and 2 Madame. An unknown code such as 9 gives 0, meaning no civility.
  EXPECT_EQ(CiviliteSconet(" ", "0"), DonnerCiviliteParDefaut(TCiviliteParDefaut::MonsieurEtMadame));
  EXPECT_EQ(CiviliteSconet("", "9"), 0u);
}

// Three students of the file: one who left (a no-information student of the base, its leaving
// confirmed), one the base holds, one it does not.
class ElevesSconetKOR : public ArticlesSconetKOR {
 protected:
  void SetUp() override {
    ArticlesSconetKOR::SetUp();
    classe_ = CreerC("6A");
    // Day 45000 is 15 March 2023, whereas the file gives this student the leaving date 30/06/2025.
    // The tests can thus tell whether the stored date was kept or overwritten. Day 40000 is the
    // 06/07/2009 of the file, which makes the identities match.
    TArticleEleve sorti = Modele("SORTI", "Luc", 40000);
    sorti.Historique = 1;
    sorti.DateSortie = 45000;
    sorti_ = table->DonnerReference(Creer(sorti));
    dupont_ = table->DonnerReference(Creer("DUPONT", "Paul", 40000));
    // ELEVE_ID ties the sections together: option row 2 belongs to DUPONT and structure row 3 to
    // NOUVEAU. The subject and the MEF are given by codes whose labels are in the nomenclature
    // file below, so both files are needed. A test may write this file again with its own
    // students.
    Fichier("BEE_ELEVES",
            "<ELEVES>"
            "<ELEVE ELEVE_ID=\"1\" ELENOET=\"11\"><ID_PRV_ELE>101</ID_PRV_ELE><NOM>SORTI</NOM><PRENOM>Luc</PRENOM>"
            "<DATE_NAISS>06/07/2009</DATE_NAISS><DATE_SORTIE>30/06/2025</DATE_SORTIE><MEL>luc@x.fr</MEL></ELEVE>"
            "<ELEVE ELEVE_ID=\"2\" ELENOET=\"12\"><ID_PRV_ELE>102</ID_PRV_ELE><NOM>DUPONT</NOM><PRENOM>PAUL</PRENOM>"
            "<PRENOM2>Jean</PRENOM2><DATE_NAISS>06/07/2009</DATE_NAISS><MEL>paul@x.fr</MEL>"
            "<TEL_PORTABLE>06 12-34</TEL_PORTABLE><ACCEPTE_SMS>1</ACCEPTE_SMS></ELEVE>"
            "<ELEVE ELEVE_ID=\"3\" ELENOET=\"13\"><ID_PRV_ELE>103</ID_PRV_ELE><NOM>NOUVEAU</NOM><PRENOM>Eva</PRENOM>"
            "<DATE_NAISS>01/02/2010</DATE_NAISS><CODE_SEXE>2</CODE_SEXE><CODE_MEF>10010012110</CODE_MEF></ELEVE>"
            "</ELEVES><OPTIONS><OPTION ELEVE_ID=\"2\"><OPTIONS_ELEVE><NUM_OPTION>2</NUM_OPTION>"
            "<CODE_MATIERE>030201</CODE_MATIERE></OPTIONS_ELEVE></OPTION></OPTIONS>"
            "<STRUCTURES><STRUCTURES_ELEVE ELEVE_ID=\"3\"><STRUCTURE CODE_STRUCTURE=\"6A\" "
            "TYPE_STRUCTURE=\"D\"/></STRUCTURES_ELEVE></STRUCTURES>");
    Fichier("BEE_NOMENCLATURES", "<MEFS><MEF CODE_MEF=\"10010012110\"><FORMATION>6EME</FORMATION>"
                                 "<LIBELLE_EDITION>6EME</LIBELLE_EDITION></MEF></MEFS>"
                                 "<MATIERES><MATIERE CODE_MATIERE=\"030201\"><CODE_GESTION>AGL1</CODE_GESTION>"
                                 "<LIBELLE_COURT>ANGLAIS</LIBELLE_COURT></MATIERE></MATIERES>");
  }
  // The option of the file: DUPONT's English at rank 2.
  bool AOption() {
    // The search comes first because it places the subject table on the record whose number the
    // second call uses; if the subject is missing, the result is false at once.
    return RechercherMatiereParLibelleEtCode("ANGLAIS", "AGL1") && EleveSuitMatiere(TableMatiere().NumeroCourant(), dupont_);
  }
  // The tests keep students by reference, while Lire expects the identifier, hence the conversion.
  TArticleEleve LireRef(uint32_t eleve) { return Lire(table->DonnerIdent(eleve)); }
  uint32_t classe_ = 0, sorti_ = 0, dupont_ = 0;
};

TEST_F(ElevesSconetKOR, WithoutUpdatesMatchedStudentsStayAsTheyAreAndOnlyTakeTheirIdentifier) {
  // Creation is allowed and updating is not requested, the reverse of the next test, so each
  // switch is seen working alone.
  base_.ImporterNouveauxEleves = true;
  Importer();
  // The leaver confirmed by the file counts as transferred, unchanged.
  const TArticleEleve sorti = LireRef(sorti_);
  EXPECT_EQ(sorti.EMail.Lire(), "");
  EXPECT_EQ(sorti.Historique, 1);
  EXPECT_EQ(sorti.DateSortie, 45000);
  // The matched student is not updated: a warning, its SCONET identifier given all the same.
  const TArticleEleve dupont = LireRef(dupont_);
  EXPECT_EQ(dupont.EMail.Lire(), "");
  EXPECT_EQ(dupont.IdentSconetT, 102);
  // DUPONT alone accounts for the warning: the confirmed leaver and the created student are both
  // counted as transferred.
  EXPECT_EQ(Avertissements("EleveEleve"), 1);
  EXPECT_FALSE(AOption());  // a student left unlinked takes no option
  // The new student is created in the class of its "D" row.
  ASSERT_TRUE(RechercherEleveParIdentite("NOUVEAU", "Eva", EncoderDate(2010, 2, 1)));
  const TArticleEleve nouveau = EleveCourant();
  EXPECT_EQ(nouveau.ELENOET, 13u);
  // The file's CODE_SEXE 2 is stored as 1, so the two scales differ by one here and must not be
  // compared directly.
  EXPECT_EQ(nouveau.Sexe, 1);
  EXPECT_EQ(nouveau.IdentSconetT, 103);
  ASSERT_TRUE(RechercherMEF("6EME", ""));
  EXPECT_EQ(nouveau.MEFCourant, TableMEF().NumeroCourant());
  // Looked up ten days into the school year, well inside the period of the placement.
  EXPECT_EQ(DonnerClasseDeEleveALaDate(table->NumeroCourant(), DonnerDebutAnneeScolaireClasses() + 10), classe_);
}

TEST_F(ElevesSconetKOR, WithUpdatesTheFileValuesAreWrittenButALeaverKeepsItsFlagAndDate) {
  // Updating is requested and creation is not, so NOUVEAU is the one student refused.
  base_.MettreAJourEleves = true;
  Importer();
  const TArticleEleve sorti = LireRef(sorti_);
  EXPECT_EQ(sorti.EMail.Lire(), "luc@x.fr");
  EXPECT_EQ(sorti.Historique, 1);
  // The 30/06/2025 of the file has not replaced the stored day, although the e-mail of the same
  // record was taken.
  EXPECT_EQ(sorti.DateSortie, 45000);
  const TArticleEleve dupont = LireRef(dupont_);
  EXPECT_EQ(dupont.EMail.Lire(), "paul@x.fr");
  // "PAUL" matched the stored "Paul" despite the case, and the update then writes the file's
  // spelling.
  EXPECT_EQ(dupont.Prenom.Lire(), "PAUL");
  EXPECT_EQ(dupont.Prenom2.Lire(), "Jean");
  // The blank and the hyphen of "06 12-34" are removed, leaving the digits alone.
  EXPECT_EQ(dupont.Portable.Lire(), "061234");
  EXPECT_EQ(dupont.AccepteSMS, 1);
  EXPECT_EQ(dupont.ELENOET, 12u);
  EXPECT_TRUE(AOption());
  // Rank 2 comes from NUM_OPTION, so the option has kept its place and not merely its subject.
  EXPECT_TRUE(PositionnerRelationMatiereEleveDeRang(2, dupont_));
  EXPECT_EQ(Avertissements("EleveEleve"), 1);  // the new student: creation not asked
  EXPECT_FALSE(RechercherEleveParIdentite("NOUVEAU", "Eva", EncoderDate(2010, 2, 1)));
}

TEST_F(ElevesSconetKOR, ClassRowsPlaceAStudentWithoutClassAndProposeAChangeToAStudentWithOne) {
  base_.MettreAJourEleves = true;
  const uint32_t b = CreerC("6B"), latin = CreerG("LATIN");
  const uint32_t martin = CreerE("MARTIN");
  // MARTIN starts the year in 6B, which makes his 6A row a change to confirm, where DUPONT's is a
  // first placement.
  ASSERT_TRUE(AffecterEleveAClasse(martin, b, essai::JourScolaire(9, 2), DonnerFinAnneeScolaireClasses()));
  const TArticleEleve m = LireRef(martin);
  const std::string naissance = "06/07/2009";
  // Guards the data of the test: if the default birth date of created students moved away from
  // 06/07/2009, MARTIN would no longer match his record and the later checks would fail for an
  // unrelated reason.
  ASSERT_EQ(m.DateNaissance, 40000);
  Fichier("BEE_STRUCTURES",
          "<DIVISIONS><DIVISION CODE_STRUCTURE=\"6A\"/><DIVISION CODE_STRUCTURE=\"6B\"/></DIVISIONS>"
          "<GROUPES><GROUPE CODE_STRUCTURE=\"LATIN\"/></GROUPES>");
  // Replaces the students' file of SetUp. DUPONT's group row stands before his class row on
  // purpose of the order being checked: the group has to survive although the class is not yet
  // known when it is met. MARTIN has a valid class row, then one for 6Z.
  Fichier("BEE_ELEVES",
          "<ELEVES><ELEVE ELEVE_ID=\"2\" ELENOET=\"12\"><NOM>DUPONT</NOM><PRENOM>Paul</PRENOM><DATE_NAISS>" + naissance +
              "</DATE_NAISS></ELEVE><ELEVE ELEVE_ID=\"4\" ELENOET=\"14\"><NOM>MARTIN</NOM><PRENOM>P</PRENOM>"
              "<DATE_NAISS>" + naissance + "</DATE_NAISS></ELEVE></ELEVES><STRUCTURES>"
              "<STRUCTURES_ELEVE ELEVE_ID=\"2\"><STRUCTURE CODE_STRUCTURE=\"LATIN\" TYPE_STRUCTURE=\"G\"/>"
              "<STRUCTURE CODE_STRUCTURE=\"6A\" TYPE_STRUCTURE=\"D\"/></STRUCTURES_ELEVE>"
              "<STRUCTURES_ELEVE ELEVE_ID=\"4\"><STRUCTURE CODE_STRUCTURE=\"6A\" TYPE_STRUCTURE=\"D\"/>"
              "<STRUCTURE CODE_STRUCTURE=\"6Z\" TYPE_STRUCTURE=\"D\"/></STRUCTURES_ELEVE></STRUCTURES>");
  NoterCorrespondances();
  std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> lignes;
  std::vector<std::pair<uint32_t, uint32_t>> groupes;
  ServicesChangementsClasse().Executer.Installer("essai", [&](TFicheMAJClassePostImport&) {
    PXi t = TableChangementsClasseEleves();
    for (uint32_t n = 1; n <= DonnerNombreArticlesXi(t); ++n) {
      TChangementClasseEleve c{};
      CopierArticleXi(t, n, &c);
      // Group rows and headings are left out, as the groups are checked separately through the
      // list copied below.
      if (!c.Entete && c.EstClasse) lignes.emplace_back(table->DonnerReference(c.Eleve), c.Ancien, c.Nouveau);
    }
    groupes = GroupesElevesImportes();
    return int32_t(RESULTAT_ANNULE);
  });
  Importer();
  ServicesChangementsClasse().Executer.Vider();
  // DUPONT had no class: placed in 6A at once, its group row (read after the class) kept;
  // MARTIN, updated without group rows while the file has groups, leaves the file's groups.
  const double jour = DonnerDebutAnneeScolaireClasses() + 30;
  EXPECT_EQ(DonnerClasseDeEleveALaDate(dupont_, jour), classe_);
  // Pairs of group and student. The 0 beside MARTIN says that he was updated and that the file
  // gives him no group.
  EXPECT_EQ(groupes, (std::vector<std::pair<uint32_t, uint32_t>>{{0, martin}, {latin, dupont_}}));
  // MARTIN's move from 6B to 6A waits for the window (cancelled here); its second class row
  // (a division the file does not hold) is a warning.
  EXPECT_EQ(lignes, (std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{{dupont_, 0, classe_}, {martin, b, classe_}}));
  // The window answered "cancel", so MARTIN is still in 6B thirty days into the year, while
  // DUPONT's first placement did not depend on that answer.
  EXPECT_EQ(DonnerClasseDeEleveALaDate(martin, jour), b);
  EXPECT_EQ(Avertissements("EleveStructures"), 1);
}

// A student without class whose placement the domain refuses (he enters after the school year)
// is a failed class row: no class, no change proposed, his groups left alone, still a leaver.
TEST_F(ElevesSconetKOR, AStudentThePlacementRefusesIsAFailedRowAndStaysAsHeWas) {
  base_.MettreAJourEleves = true;
  CreerG("LATIN");
  Fichier("BEE_STRUCTURES",
          "<DIVISIONS><DIVISION CODE_STRUCTURE=\"6A\"/></DIVISIONS><GROUPES><GROUPE CODE_STRUCTURE=\"LATIN\"/></GROUPES>");
  // The entry date, 15/09/2025, falls after the end of the school year, which is what makes the
  // domain refuse the placement. The class row comes first here, so the group row meets a student
  // whose placement has already failed.
  Fichier("BEE_ELEVES",
          "<ELEVES><ELEVE ELEVE_ID=\"2\" ELENOET=\"12\"><NOM>DUPONT</NOM><PRENOM>Paul</PRENOM>"
          "<DATE_NAISS>06/07/2009</DATE_NAISS><DATE_ENTREE>15/09/2025</DATE_ENTREE></ELEVE></ELEVES><STRUCTURES>"
          "<STRUCTURES_ELEVE ELEVE_ID=\"2\"><STRUCTURE CODE_STRUCTURE=\"6A\" TYPE_STRUCTURE=\"D\"/>"
          "<STRUCTURE CODE_STRUCTURE=\"LATIN\" TYPE_STRUCTURE=\"G\"/></STRUCTURES_ELEVE></STRUCTURES>");
  // He is on the list of leavers before the run; the last check makes sure the failed row did not
  // take him off it.
  base_.AjouterEleveSorti(dupont_);
  NoterCorrespondances();
  // No class row nor group change is left to show: no window.
  int appels = 0;
  ServicesChangementsClasse().Executer.Installer("essai", [&](TFicheMAJClassePostImport&) {
    ++appels;
    return int32_t(RESULTAT_ANNULE);
  });
  Importer();
  ServicesChangementsClasse().Executer.Vider();
  // Confirms the premise: the entry date was stored and does lie beyond the year. Without this the
  // missing class could have another cause.
  ASSERT_GT(LireRef(dupont_).DateEntree, DonnerFinAnneeScolaireClasses());
  EXPECT_EQ(Avertissements("EleveStructures"), 1);
  // The search runs from 0 to the end of time, so a placement made at any date would be found.
  EXPECT_EQ(DonnerDerniereClasseDeEleve(dupont_, 0, FIN_DES_TEMPS), 0u);
  EXPECT_EQ(appels, 0);
  EXPECT_EQ(base_.ElevesSortis().count(dupont_), 1u);
}

TEST_F(ElevesSconetKOR, LastYearsSchoolAndClassAreTakenOrMade) {
  base_.MettreAJourEleves = true;
  // The town must exist beforehand, as communes are matched with known places and not created. The
  // school's label ends with the town found this way.
  ASSERT_TRUE(CreerLieu(0, 0, "PARIS"));
  Fichier("BEE_GEOGRAPHIQUE", "<COMMUNES><COMMUNE CODE_COMMUNE_INSEE=\"75056\" LIBELLE_LONG=\"PARIS\"/></COMMUNES>");
  Fichier("BEE_ETABLISSEMENTS",
          "<ACADEMIES><ACADEMIE CODE_ACADEMIE=\"01\"><ETABLISSEMENTS><ETABLISSEMENT><CODE_RNE>0750099X</CODE_RNE>"
          "<SIGLE>EP</SIGLE><DENOM_PRINC>ECOLE</DENOM_PRINC><DENOM_COMPL>JAURES</DENOM_COMPL>"
          "<CODE_COMMUNE_INSEE>75056</CODE_COMMUNE_INSEE></ETABLISSEMENT></ETABLISSEMENTS></ACADEMIE></ACADEMIES>");
  // "CM2 " has a trailing blank in the file, yet the class is found as "CM2" below: the code is
  // trimmed before the class is made.
  Fichier("BEE_ELEVES",
          "<ELEVES><ELEVE ELEVE_ID=\"2\" ELENOET=\"12\"><NOM>DUPONT</NOM><PRENOM>Paul</PRENOM>"
          "<DATE_NAISS>06/07/2009</DATE_NAISS><SCOLARITE_AN_DERNIER><CODE_STRUCTURE>CM2 </CODE_STRUCTURE>"
          "<CODE_RNE>0750099X</CODE_RNE></SCOLARITE_AN_DERNIER></ELEVE></ELEVES>");
  Importer();
  const TArticleEleve dupont = LireRef(dupont_);
  ASSERT_NE(dupont.EtablissementPrecedent, 0u);
  // Built from the abbreviation, the main name and the complement, then a dash and the town that
  // the commune code 75056 leads to.
  EXPECT_EQ(DonnerLibelleEtablissement(dupont.EtablissementPrecedent), "EP ECOLE JAURES - PARIS");
  ASSERT_TRUE(PositionnerClasseSurNom("CM2"));
  EXPECT_EQ(dupont.ClassePrecedente, TableClasse().NumeroCourant());
  // Last year's class is made as a historical one, so it does not join the classes of the current
  // year.
  EXPECT_TRUE(EstClasseHistorique());
  EXPECT_EQ(Avertissements("EleveScolariteAnDernier"), 0);
}

TEST_F(ElevesSconetKOR, OtherContactsBecomeAtMostThreeContactTelephonesAfterTheOldOnesGo) {
  base_.MettreAJourEleves = true;
  // An earlier contact that must be gone afterwards; the final list would show "ANCIEN" if the
  // import added to the old contacts instead of replacing them.
  ASSERT_TRUE(CreerTelephone(dupont_, 1, "ANCIEN", "0100000000", "", ""));
  std::string personnes, liens;
  // Four persons, one more than are kept, so that the limit is reached. RESP_LEGAL "0" makes each
  // of them a contact and not a legal guardian.
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    personnes += "<PERSONNE PERSONNE_ID=\"90" + n + "\"><NOM>CONTACT</NOM><PRENOM>N" + n +
                 "</PRENOM><TEL_PORTABLE>060000000" + n + "</TEL_PORTABLE></PERSONNE>";
    liens += "<RESPONSABLE_ELEVE ELEVE_ID=\"2\" PERSONNE_ID=\"90" + n + "\" RESP_LEGAL=\"0\"/>";
  }
  Fichier("BEE_RESPONSABLES", "<PERSONNES>" + personnes + "</PERSONNES><RESPONSABLES>" + liens +
                                  "</RESPONSABLES><ADRESSES><ADRESSE ADRESSE_ID=\"1\"/></ADRESSES>");
  Importer();
  // The walk goes over the telephones of the current student, so his record has to be read first.
  // The callback returns false to go on to the next one.
  ASSERT_TRUE(LireArticleXi(table->Xi(), dupont_));
  std::vector<std::string> contacts;
  ParcourirTelephonesEleveCourant([&] {
    contacts.push_back(TelephoneCourant().Identite.Lire() + " " + TelephoneCourant().Portable.Lire());
    return false;
  });
  EXPECT_EQ(contacts, (std::vector<std::string>{"CONTACT N1 0600000001", "CONTACT N2 0600000002", "CONTACT N3 0600000003"}));
  // The contact rows are not guardians: each is a warning.
  EXPECT_EQ(Avertissements("RespResponsableEleve"), 4);
}

TEST_F(ElevesSconetKOR, PlacesOfBirthAreNamedAfterTheirDepartementAndMadeOnce) {
  base_.ImporterNouveauxEleves = true;
  Fichier("BEE_GEOGRAPHIQUE",
          "<PAYS_NATIONALITES><PAYS_NATIONALITE CODE_PAYS=\"132\" LIBELLE_COURT=\"ROYAUME-UNI\" "
          "LIBELLE_LONG=\"BRITANNIQUE\"/></PAYS_NATIONALITES><DEPARTEMENTS>"
          "<DEPARTEMENT CODE_DEPARTEMENT_INSEE=\"075\" LIBELLE_LONG=\"PARIS\"/>"
          "<DEPARTEMENT CODE_DEPARTEMENT_INSEE=\"974\" LIBELLE_LONG=\"REUNION\"/></DEPARTEMENTS>"
          "<COMMUNES><COMMUNE CODE_COMMUNE_INSEE=\"75056\" LIBELLE_LONG=\"PARIS\"/></COMMUNES>");
  // Makes students who differ by number and by the birth elements passed in, so each case shows
  // just the fields that decide the place.
  const auto eleve = [](int i, const std::string& naissance) {
    const std::string n = std::to_string(i);
    return "<ELEVE ELEVE_ID=\"" + n + "\" ELENOET=\"" + n + "\"><NOM>NAIT</NOM><PRENOM>E" + n +
           "</PRENOM><DATE_NAISS>01/02/2010</DATE_NAISS>" + naissance + "</ELEVE>";
  };
  Fichier("BEE_ELEVES",
          "<ELEVES>" +
              eleve(1, "<CODE_DEPARTEMENT_NAISS>075</CODE_DEPARTEMENT_NAISS><CODE_COMMUNE_INSEE_NAISS>75056"
                       "</CODE_COMMUNE_INSEE_NAISS>") +
              eleve(2, "<CODE_DEPARTEMENT_NAISS>974</CODE_DEPARTEMENT_NAISS><VILLE_NAISS>ST DENIS</VILLE_NAISS>") +
              eleve(3, "<VILLE_NAISS>LONDRES</VILLE_NAISS><CODE_PAYS>132</CODE_PAYS>") +
              eleve(4, "<VILLE_NAISS>LONDRES</VILLE_NAISS><CODE_PAYS>132</CODE_PAYS>") +
              eleve(5, "<VILLE_NAISS>NULLE PART</VILLE_NAISS>") + "</ELEVES>");
  Importer();
  // Sums up a student's place of birth as name, departement code and postcode, parted by bars, or
  // "-" when he has none. An empty part means the place holds no such value.
  const auto lieu = [&](int i) {
    EXPECT_TRUE(RechercherEleveParIdentite("NAIT", "E" + std::to_string(i), EncoderDate(2010, 2, 1))) << i;
    const uint32_t l = EleveCourant().LieuNaissance;
    if (l == 0 || !LireArticleXi(TableLieu().Xi(), l)) return std::string("-");
    return LieuCourant().Nom.Lire() + "|" + DonnerCodeDepartement(LieuCourant().Departement) + "|" +
           LieuCourant().CodePostal.Lire();
  };
  EXPECT_EQ(lieu(1), "PARIS (75)|75|75056");
  // With a typed town and no commune code, the number goes into the name while the place keeps
  // neither a departement link nor a postcode.
  EXPECT_EQ(lieu(2), "ST DENIS (974)||");
  EXPECT_EQ(lieu(3), "LONDRES||");
  ASSERT_TRUE(RechercherEleveParIdentite("NAIT", "E3", EncoderDate(2010, 2, 1)));
  const uint32_t londres = EleveCourant().LieuNaissance;
  ASSERT_TRUE(RechercherEleveParIdentite("NAIT", "E4", EncoderDate(2010, 2, 1)));
  // E3 and E4 give the same town and country, so the second must point to the record made for the
  // first.
  EXPECT_EQ(EleveCourant().LieuNaissance, londres);
  EXPECT_EQ(lieu(5), "-");  // neither departement nor country
}

TEST_F(ElevesSconetKOR, LegalGuardiansFillTheirPersonAndAnotherPersonGetsARecordOfItsOwn) {
  base_.MettreAJourEleves = true;
  // DUPONT and his sister share a record holding their mother only, her mobile for SMS.
  TArticleResponsable mere;
  InitialiserArticleResponsable(mere);
  // Person 0 is legal guardian 1 and person 1 is legal guardian 2; the second is left empty here,
  // so that the father has a free place.
  mere.Personnes[0].Nom.Ecrire("DUPONT");
  mere.Personnes[0].Prenom.Ecrire("Marie");
  mere.Personnes[0].TelephonePortable.Ecrire("0611");
  mere.Personnes[0].DestinataireSMS = 1;
  ASSERT_TRUE(CreerResponsable(mere));
  const uint32_t ancien = TableResponsable().NumeroCourant();
  const uint32_t soeur = table->DonnerReference(Creer("DUPONT", "Lea", 41000));
  const uint32_t martin = table->DonnerReference(Creer("MARTIN", "Tom", 40000));
  for (const uint32_t eleve : {dupont_, soeur}) {
    // ModifierResponsableEleve works on the current student, which is why each one is read before
    // the shared record is attached.
    ASSERT_TRUE(LireArticleXi(table->Xi(), eleve));
    ASSERT_TRUE(ModifierResponsableEleve(ancien, false));
  }
  Fichier("BEE_NOMENCLATURES",
          "<LIENS_PARENTE><LIEN_PARENTE CODE_PARENTE=\"10\" LIBELLE_COURT=\"MERE\" LIBELLE_LONG=\"MERE\"/>"
          "<LIEN_PARENTE CODE_PARENTE=\"20\" LIBELLE_COURT=\"PERE\" LIBELLE_LONG=\"PERE\"/></LIENS_PARENTE>");
  Fichier("BEE_ELEVES",
          "<ELEVES><ELEVE ELEVE_ID=\"2\" ELENOET=\"12\"><NOM>DUPONT</NOM><PRENOM>Paul</PRENOM>"
          "<DATE_NAISS>06/07/2009</DATE_NAISS></ELEVE><ELEVE ELEVE_ID=\"5\" ELENOET=\"15\"><NOM>MARTIN</NOM>"
          "<PRENOM>Tom</PRENOM><DATE_NAISS>06/07/2009</DATE_NAISS></ELEVE></ELEVES>");
  // The father's row stands before the mother's, so the place in the record must follow RESP_LEGAL
  // and not the order of the file. The mother has no mobile in the file, and the father's address
  // gives its town as one foreign text, "1000 BRUXELLES", to be split.
  Fichier("BEE_RESPONSABLES",
          "<PERSONNES><PERSONNE PERSONNE_ID=\"81\"><NOM>DUPONT</NOM><PRENOM>MARIE</PRENOM><MEL>m@x.fr</MEL>"
          "<ADRESSE_ID>1</ADRESSE_ID><ID_PRV_PER>501</ID_PRV_PER></PERSONNE>"
          "<PERSONNE PERSONNE_ID=\"82\"><NOM>DUPONT</NOM><PRENOM>Jean</PRENOM><ADRESSE_ID>2</ADRESSE_ID></PERSONNE>"
          "<PERSONNE PERSONNE_ID=\"83\"><NOM>MARTIN</NOM><PRENOM>Luc</PRENOM><ADRESSE_ID>1</ADRESSE_ID></PERSONNE>"
          "</PERSONNES><RESPONSABLES>"
          "<RESPONSABLE_ELEVE ELEVE_ID=\"2\" PERSONNE_ID=\"82\" RESP_LEGAL=\"2\" CODE_PARENTE=\"20\"/>"
          "<RESPONSABLE_ELEVE ELEVE_ID=\"2\" PERSONNE_ID=\"81\" RESP_LEGAL=\"1\" CODE_PARENTE=\"10\"/>"
          "<RESPONSABLE_ELEVE ELEVE_ID=\"5\" PERSONNE_ID=\"83\" RESP_LEGAL=\"2\" CODE_PARENTE=\"20\"/>"
          "</RESPONSABLES><ADRESSES><ADRESSE ADRESSE_ID=\"1\"><LIGNE1_ADRESSE>1 RUE A</LIGNE1_ADRESSE>"
          "<CODE_POSTAL>75005</CODE_POSTAL><LIBELLE_POSTAL>PARIS</LIBELLE_POSTAL></ADRESSE>"
          "<ADRESSE ADRESSE_ID=\"2\"><LIGNE1_ADRESSE>2 RUE B</LIGNE1_ADRESSE>"
          "<COMMUNE_ETRANGERE>1000 BRUXELLES</COMMUNE_ETRANGERE></ADRESSE></ADRESSES>");
  Importer();
  // The father is another person: Paul gets a record of his own, mother copied, father added;
  // his sister keeps the old record.
  const TArticleEleve paul = LireRef(dupont_);
  ASSERT_NE(paul.Responsables, 0u);
  EXPECT_NE(paul.Responsables, ancien);
  // Adding the father to the shared record would have given him to the sister as well, although
  // the file says nothing about her.
  EXPECT_EQ(LireRef(soeur).Responsables, ancien);
  ASSERT_TRUE(LireArticleXi(TableResponsable().Xi(), paul.Responsables));
  // Taken as a copy, because the guardians' table is read again further down for MARTIN.
  const TArticleResponsable r = ResponsableCourant();
  EXPECT_EQ(r.Personnes[1].Prenom.Lire(), "Jean");
  EXPECT_EQ(r.Personnes[1].CodePostal.Lire(), "1000");
  EXPECT_EQ(r.Personnes[1].Ville.Lire(), "BRUXELLES");
  EXPECT_EQ(r.Personnes[1].DestinataireCourrier, 1);  // another address than the mother's
  // The mother, the same person: her empty mobile in the file keeps hers and its SMS flag.
  EXPECT_EQ(r.Personnes[0].Prenom.Lire(), "MARIE");
  // The spelling and the e-mail come from the file, since "MARIE" is recognised as the stored
  // "Marie".
  EXPECT_EQ(r.Personnes[0].EMail.Lire(), "m@x.fr");
  EXPECT_EQ(r.Personnes[0].TelephonePortable.Lire(), "0611");
  EXPECT_EQ(r.Personnes[0].DestinataireSMS, 1);
  EXPECT_EQ(r.Personnes[0].IdentSconetResp, 501);
  EXPECT_EQ(DonnerLibelleLongLienParente(paul.LienParente1), "MERE");
  EXPECT_EQ(DonnerLibelleLongLienParente(paul.LienParente2), "PERE");
  // MARTIN had no record: one is made with the father as person 2, without kinship.
  const TArticleEleve tom = LireRef(martin);
  ASSERT_NE(tom.Responsables, 0u);
  ASSERT_TRUE(LireArticleXi(TableResponsable().Xi(), tom.Responsables));
  EXPECT_EQ(ResponsableCourant().Personnes[1].Prenom.Lire(), "Luc");
  EXPECT_EQ(tom.LienParente2, 0u);
}

// Legal guardian 1 of students with no record, with a record holding the same person, and with
// a record holding another person: the no-address-communication flag is set unless the file
// says "1" (a known person's set flag stays set); the e-mail-present flag follows the e-mail
// wherever a known record's e-mail is written, and a new record keeps it clear.
TEST_F(ElevesSconetKOR, AGuardiansAddressAndEMailFlagsFollowTheFileByTheirRules) {
  base_.MettreAJourEleves = true;
  struct Cas {
    const char* nom;            // the student's and the guardian's name
    const char* enBase;         // the first name of the person the base holds (nullptr: no record)
    uint8_t sansCommunication, emailPresent;  // the stored person's flags
    const char* communication;  // COMMUNICATION_ADRESSE (nullptr: absent)
    const char* mel;            // MEL (empty: absent)
    uint8_t sansCommunicationAttendu, emailPresentAttendu;
  };
  // NEUF has no record, MEME holds the same person and AUTRE another one. MEMEA keeps its set flag
  // although the file says "1", whereas AUTREA's is cleared because it described somebody else.
  // With "2", AUTREB gets the flag, as "1" is the one value that clears it. For the e-mail, MEMEC
  // keeps its mark when the file has none, AUTREA loses it, and NEUFA stays at 0 even with an
  // address.
  const Cas cas[] = {
      {"NEUFA", nullptr, 0, 0, "0", "a@x.fr", 1, 0},
      {"NEUFB", nullptr, 0, 0, "1", "a@x.fr", 0, 0},
      {"NEUFC", nullptr, 0, 0, nullptr, "", 1, 0},
      {"MEMEA", "Marie", 1, 1, "1", "", 1, 1},
      {"MEMEB", "Marie", 0, 0, "0", "b@x.fr", 1, 1},
      {"MEMEC", "Marie", 0, 1, "1", "", 0, 1},
      {"MEMED", "Marie", 1, 0, "1", "d@x.fr", 1, 1},
      {"AUTREA", "Anne", 1, 1, "1", "", 0, 0},
      {"AUTREB", "Anne", 0, 0, "2", "c@x.fr", 1, 1},
  };
  std::vector<uint32_t> eleves;
  std::string fichierEleves, personnes, liens;
  for (size_t i = 0; i < std::size(cas); ++i) {
    const Cas& c = cas[i];
    eleves.push_back(table->DonnerReference(Creer(c.nom, "Eleve", 40000)));
    // The NEUF cases skip this block and so reach the import without a guardian record.
    if (c.enBase) {
      TArticleResponsable a;
      InitialiserArticleResponsable(a);
      a.Personnes[0].Nom.Ecrire(c.nom);
      a.Personnes[0].Prenom.Ecrire(c.enBase);
      a.Personnes[0].EMail.Ecrire("ancien@x.fr");
      a.Personnes[0].SansCommunicationAdresse = c.sansCommunication;
      a.Personnes[0].EMailPresent = c.emailPresent;
      ASSERT_TRUE(CreerResponsable(a)) << c.nom;
      const uint32_t responsable = TableResponsable().NumeroCourant();
      ASSERT_TRUE(LireArticleXi(table->Xi(), eleves.back()));
      ASSERT_TRUE(ModifierResponsableEleve(responsable, false)) << c.nom;
    }
    // Numbers start at 1, and a person's identifier is a 9 before the student's number: the third
    // case links student 3 with person 93.
    const std::string n = std::to_string(i + 1);
    fichierEleves += "<ELEVE ELEVE_ID=\"" + n + "\" ELENOET=\"" + n + "\"><NOM>" + c.nom +
                     "</NOM><PRENOM>Eleve</PRENOM><DATE_NAISS>06/07/2009</DATE_NAISS></ELEVE>";
    // An absent value leaves the whole element out of the XML; an empty element would be a
    // different input from the one the table describes.
    personnes += "<PERSONNE PERSONNE_ID=\"9" + n + "\"><NOM>" + c.nom + "</NOM><PRENOM>Marie</PRENOM>" +
                 (c.communication ? "<COMMUNICATION_ADRESSE>" + std::string(c.communication) + "</COMMUNICATION_ADRESSE>"
                                  : std::string()) +
                 (*c.mel ? "<MEL>" + std::string(c.mel) + "</MEL>" : std::string()) +
                 "<ADRESSE_ID>1</ADRESSE_ID></PERSONNE>";
    liens += "<RESPONSABLE_ELEVE ELEVE_ID=\"" + n + "\" PERSONNE_ID=\"9" + n + "\" RESP_LEGAL=\"1\"/>";
  }
  Fichier("BEE_ELEVES", "<ELEVES>" + fichierEleves + "</ELEVES>");
  Fichier("BEE_RESPONSABLES", "<PERSONNES>" + personnes + "</PERSONNES><RESPONSABLES>" + liens +
                                  "</RESPONSABLES><ADRESSES><ADRESSE ADRESSE_ID=\"1\"><LIGNE1_ADRESSE>1 RUE A"
                                  "</LIGNE1_ADRESSE></ADRESSE></ADRESSES>");
  Importer();
  for (size_t i = 0; i < std::size(cas); ++i) {
    const Cas& c = cas[i];
    const TArticleEleve e = LireRef(eleves[i]);
    ASSERT_TRUE(e.Responsables != 0 && LireArticleXi(TableResponsable().Xi(), e.Responsables)) << c.nom;
    const TPersonneResponsable p = ResponsableCourant().Personnes[0];
    // Checked before the flags: in the AUTRE cases it shows that Anne has given way to Marie, so
    // the flags read next are those of the file's person.
    EXPECT_EQ(p.Prenom.Lire(), "Marie") << c.nom;
    EXPECT_EQ(p.SansCommunicationAdresse, c.sansCommunicationAttendu) << c.nom;
    EXPECT_EQ(p.EMailPresent, c.emailPresentAttendu) << c.nom;
  }
}

TEST(CommuneEtrangereSconet, LeadingDigitsAndABlankAreThePostcode) {
  struct TCas {
    const char* Commune;
    bool Change;
    const char* CodePostal;
    const char* Ville;
  };
  // Digits count as a postcode only at the start and when a blank and a town follow: "12345" alone
  // is a town, and so is "B-1000 BRUXELLES" as a whole. A town without a postcode empties the
  // stored one. A blank text changes nothing and returns false.
  const TCas cas[] = {{" 75012 PARIS ", true, "75012", "PARIS"},  {"LONDON", true, "", "LONDON"},
                      {"1000  BRUXELLES", true, "1000", "BRUXELLES"}, {"12345", true, "", "12345"},
                      {"B-1000 BRUXELLES", true, "", "B-1000 BRUXELLES"}, {"  ", false, "75001", "PARIS"}};
  for (const TCas& c : cas) {
    // Both outputs start with values, so that a postcode cleared on purpose can be told from one
    // left untouched.
    std::string codePostal = "75001", ville = "PARIS";
    EXPECT_EQ(DecouperCommuneEtrangere(c.Commune, codePostal, ville), c.Change) << c.Commune;
    EXPECT_EQ(codePostal, c.CodePostal) << c.Commune;
    EXPECT_EQ(ville, c.Ville) << c.Commune;
  }
}

TEST(AdresseCompleteSconet, PartsAreCutAndTheTextComparedInPlainUpperCase) {
  const std::string lignes[4] = {"1 rue de l'\xC9glise", "", "", ""};
  // Each of the four lines adds a blank, even when empty, hence four blanks before the postcode;
  // the accent and the lower case are gone.
  EXPECT_EQ(AdresseCompleteSconet(lignes, "75005", "Paris"), "1 RUE DE L'EGLISE    75005 PARIS");
  // A line of 40 characters keeps 33 (its blank lost), a postcode of 12 keeps 11.
  const std::string longues[4] = {std::string(40, 'a'), "b", "c", "d"};
  // The blank is added before the cut. A line of up to 32 characters therefore keeps it, while the
  // 40 letters fill the 33 places and run straight into "B". In the same way the 12-digit postcode
  // touches the town.
  EXPECT_EQ(AdresseCompleteSconet(longues, "123456789012", "V"),
            std::string(33, 'A') + "B C D " + "12345678901" + "V");
  // The running text is cut at 175 whatever the town's length.
  const std::string pleines[4] = {std::string(32, 'a'), std::string(32, 'b'), std::string(32, 'c'), std::string(32, 'd')};
  // Uncut, the text would have 4 * 33 = 132 characters of lines, 11 of postcode and 60 of town,
  // 203 in all.
  EXPECT_EQ(AdresseCompleteSconet(pleines, "1234567890", std::string(60, 'v')).size(), 175u);
}

}  // namespace
}  // namespace korvale
