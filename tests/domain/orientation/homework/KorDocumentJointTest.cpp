// The attached documents served on loopback: records created, changed and deleted by request,
// their files stored, sent whole and sent piece by piece under the base's and teacher's folder,
// and the names a client may not make a path of.
#include "domain/orientation/homework/KorDocumentJoint.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/Traces.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "platform/BaseRegistre.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using Octets = std::vector<uint8_t>;

std::string LireFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}
std::string Motif(size_t taille) {
  std::string s(taille, '\0');
  for (size_t i = 0; i < taille; ++i) s[i] = char(i * 7 + i / 251);
  return s;
}

class DocumentsJointsServis : public essai::DomaineServi {
 protected:
  DocumentsJointsServis() : DomaineServi("docjoint-boucle") {}
  void SetUp() override {
    // No level read from the machine's own settings.
    DefinirRacineRegistre(dossier / "registre");
    essai::PreparerDomaineDeTest();
    InitialiserProfesseur();
    InitialiserDocumentJoint();
    // The links' unit takes a deleted document's links (the tests' own steps run beside it).
    InitialiserLienDocumentJoint();
    DefinirRacineDocumentsJoints(dossier / "prog");
    ASSERT_NO_FATAL_FAILURE(Servir());
    AffecterNumeroInfosBase(DonnerInfosBase(0), 77);
    premier.tcp.ExecuterRequete = [this](TCommunicationTcp&, uint32_t, uint32_t n, const uint8_t* p, uint32_t parametre,
                                         uint32_t code) {
      if (code == CM_PIECE_DOCUMENT_JOINT) pieces.push_back({parametre, Octets(p, p + n)});
    };
    ASSERT_NO_FATAL_FAILURE(Connecter());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    DefinirRacineDocumentsJoints("");
    CrochetsDocumentJoint().SupprimerLiensDocument.Retirer("essai");
  }

  Octets Requete(uint32_t code, uint32_t parametre, const std::string& donnees) {
    const size_t avant = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, code, uint32_t(donnees.size()),
                               reinterpret_cast<const uint8_t*>(donnees.data()), parametre);
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == avant + 1; }));
    return premier.recus[CM_REPONDRE_REQUETE].empty() ? Octets{} : premier.recus[CM_REPONDRE_REQUETE].back();
  }
  // A teacher's ident (0: none).
  uint32_t Professeur(const char* nom) {
    EXPECT_TRUE(CreerProfesseur(nom, "Anne"));
    return TableProfesseur().IdentCourant();
  }
  // The creation block; answers the new ident (0: refused).
  uint32_t Creer(const std::string& libelle, uint32_t professeur, uint8_t nature = NDJ_Fichier,
                 const std::string& adresse = "C:\\Mes documents\\cours.pdf") {
    std::string d(574, '\0');
    auto* o = reinterpret_cast<uint8_t*>(d.data());
    EcrireTexteCourt(o + 8, 255, libelle);
    EcrireTexteCourt(o + 264, 255, adresse);
    o[520] = nature;
    octets_le::EcrireU32(o + 521, professeur);
    octets_le::EcrireDouble(o + 525, 46000.5);
    octets_le::EcrireU64(o + 533, 1234);
    EcrireTexteCourt(o + 541, 32, std::string(40, 'c'));
    const Octets r = Requete(0x80950100, 0, d);
    EXPECT_EQ(r.size(), 5u);
    return r.size() == 5 && r[0] == 1 ? octets_le::LireU32(&r[1]) : 0;
  }
  // A file record that names the document (the rest is what a client may send: anything).
  static std::string Enregistrement(uint32_t ident) {
    std::string e(TAILLE_FICHIER_DOCUMENT_JOINT, 'x');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(e.data()), ident);
    return e;
  }
  Octets Copier(uint32_t ident, const std::string& contenu) {
    return Requete(0x80950101, 0, contenu + Enregistrement(ident));
  }
  Octets Recuperer(uint32_t ident) { return Requete(0x80950403, 0, Enregistrement(ident)); }
  // The piece message of a request for `decalage` (empty when none came).
  Octets Piece(uint32_t ident, int64_t decalage) {
    std::string d(8, '\0');
    octets_le::EcrireU64(reinterpret_cast<uint8_t*>(d.data()), uint64_t(decalage));
    const size_t avant = pieces.size();
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x80950402, 8, reinterpret_cast<const uint8_t*>(d.data()),
                               ident);
    if (!AttendreBorne(boucle, [&] { return pieces.size() == avant + 1; })) return {};
    EXPECT_EQ(pieces.back().first, ident);
    return pieces.back().second;
  }
  fs::path Dossier(uint32_t professeur) const {
    return fs::path(dossier / "prog") / "DocJoint" / "77" / std::to_string(professeur);
  }

  std::vector<std::pair<uint32_t, Octets>> pieces;
};

TEST_F(DocumentsJointsServis, AFileStoredIsSentBackWholeAndPieceByPiece) {
  const uint32_t prof = Professeur("MARTIN");
  const uint32_t doc = Creer("Cours 1", prof);
  ASSERT_NE(doc, 0u);
  const std::string contenu = Motif(40000);
  EXPECT_EQ(Copier(doc, contenu), (Octets{0, 0}));
  const fs::path fichier = Dossier(prof) / "Cours 1.pdf";
  EXPECT_EQ(LireFichier(fichier), contenu);
  Octets attendu{0};
  attendu.insert(attendu.end(), contenu.begin(), contenu.end());
  EXPECT_EQ(Recuperer(doc), attendu);

  struct Cas {
    int64_t decalage;
    uint64_t compte;
  };
  for (const Cas& c : {Cas{0, 16384}, Cas{16384, 16384}, Cas{32768, 40000 - 32768}, Cas{40000, 0}, Cas{99999, 0},
                       Cas{-3, 0}}) {
    SCOPED_TRACE(c.decalage);
    const Octets p = Piece(doc, c.decalage);
    ASSERT_EQ(p.size(), 16400u);
    EXPECT_EQ(int64_t(octets_le::LireU64(p.data())), c.decalage);
    EXPECT_EQ(octets_le::LireU64(p.data() + 8), c.compte);
    const size_t debut = c.compte ? size_t(c.decalage) : 0;
    EXPECT_EQ(std::string(p.begin() + 16, p.begin() + 16 + long(c.compte)), contenu.substr(debut, c.compte));
    EXPECT_EQ(std::count(p.begin() + 16 + long(c.compte), p.end(), 0), long(16384 - c.compte));
  }

  // A file of exactly two pieces ends with a piece of count 0; an empty file is sent as [0].
  EXPECT_EQ(Copier(doc, Motif(32768)), (Octets{0, 0}));
  EXPECT_EQ(octets_le::LireU64(Piece(doc, 16384).data() + 8), 16384u);
  EXPECT_EQ(octets_le::LireU64(Piece(doc, 32768).data() + 8), 0u);
  EXPECT_EQ(Copier(doc, ""), (Octets{0, 0}));
  EXPECT_TRUE(fs::exists(fichier));
  EXPECT_EQ(fs::file_size(fichier), 0u);
  EXPECT_EQ(Recuperer(doc), Octets{0});
}

TEST_F(DocumentsJointsServis, RequestsNameDocumentsNeverPaths) {
  const uint32_t prof = Professeur("MARTIN");
  const uint32_t doc = Creer("Cours", prof);
  const uint32_t url = Creer("Site a/b", prof, NDJ_URL, "http://example.org/page");
  ASSERT_NE(doc, 0u);
  ASSERT_NE(url, 0u);
  // The record sent is only an ident: a document that is not there, or data short of a record.
  EXPECT_EQ(Copier(9999, "abc"), Octets{0});
  EXPECT_EQ(Recuperer(9999), Octets{0});
  EXPECT_EQ(Requete(0x80950101, 0, std::string(TAILLE_FICHIER_DOCUMENT_JOINT - 1, 'x')), Octets{0});
  EXPECT_EQ(Requete(0x80950403, 0, std::string(TAILLE_FICHIER_DOCUMENT_JOINT - 1, 'x')), Octets{0});
  // No file yet: nothing to send but the default answer. A URL's label may be anything, but a
  // file is stored under a bare name only.
  EXPECT_EQ(Recuperer(doc), Octets{1});
  EXPECT_EQ(Copier(url, "abc"), (Octets{0, 1}));
  EXPECT_FALSE(fs::exists(Dossier(prof) / "Site a"));
  // A piece of a file never sent: the message with no data.
  EXPECT_TRUE(Piece(doc, 0).empty());
  EXPECT_EQ(pieces.size(), 1u);
  // A file larger than one frame carries is refused, not sent.
  fs::create_directories(Dossier(prof));
  { std::ofstream(Dossier(prof) / "Cours.pdf"); }
  fs::resize_file(Dossier(prof) / "Cours.pdf", 10u << 20);
  EXPECT_EQ(Recuperer(doc), Octets{0});
}

TEST_F(DocumentsJointsServis, LabelsAreATeachersOwnAndBareFileNames) {
  const uint32_t martin = Professeur("MARTIN"), durand = Professeur("DURAND");
  struct Cas {
    const char* libelle;
    uint32_t professeur;
    uint8_t nature;
    bool cree;
  };
  const Cas cas[] = {
      {"Rapport", martin, NDJ_Fichier, true},  {"RAPPORT", martin, NDJ_Fichier, false},
      {"rapport", durand, NDJ_Fichier, true},  {"../x", martin, NDJ_Fichier, false},
      {"a\\b", martin, NDJ_Fichier, false},    {"a/b", martin, NDJ_Fichier, false},
      {"..", martin, NDJ_Fichier, false},      {"c:x", martin, NDJ_Fichier, false},
      {"a\tb", martin, NDJ_Fichier, false},    {"Page a/b", martin, NDJ_URL, true},
  };
  for (const Cas& c : cas) EXPECT_EQ(Creer(c.libelle, c.professeur, c.nature) != 0, c.cree) << c.libelle;
  EXPECT_EQ(DonnerNombreDocumentsJoints(), 3u);
  // A teacher the base does not know: a document without teacher, its file in folder "0".
  const uint32_t orphelin = Creer("Sans prof", 4242);
  ASSERT_NE(orphelin, 0u);
  ASSERT_TRUE(RechercherDocumentJoint(orphelin));
  EXPECT_EQ(+DocumentJointCourant().Professeur, 0u);  // by value: the record is packed
  EXPECT_EQ(DocumentJointCourant().CheckSum.Lire(), std::string(32, 'c'));
  EXPECT_EQ(Copier(orphelin, "x"), (Octets{0, 0}));
  EXPECT_EQ(LireFichier(Dossier(0) / "Sans prof.pdf"), "x");
  // Both "Rapport" files live apart.
  EXPECT_EQ(Copier(1, "m"), (Octets{0, 0}));
  EXPECT_EQ(Copier(2, "d"), (Octets{0, 0}));
  EXPECT_EQ(LireFichier(Dossier(martin) / "Rapport.pdf"), "m");
  EXPECT_EQ(LireFichier(Dossier(durand) / "rapport.pdf"), "d");
}

TEST_F(DocumentsJointsServis, ALabelChangeMovesTheFileOrLeavesEverythingAsItWas) {
  const uint32_t prof = Professeur("MARTIN");
  const uint32_t a = Creer("Un", prof), b = Creer("Deux", prof), url = Creer("Lien", prof, NDJ_URL, "http://x/y");
  const uint32_t jamais = Creer("Jamais", prof);
  ASSERT_EQ(Copier(a, "contenu"), (Octets{0, 0}));
  auto libelle = [](const std::string& texte) { return std::string(1, char(texte.size())) + texte; };
  auto libelleDe = [](uint32_t ident) {
    return RechercherDocumentJoint(ident) ? DocumentJointCourant().LibellePublie.Lire() : std::string("?");
  };
  // Taken (in another case): [0][2], the file where it was.
  EXPECT_EQ(Requete(0x80950201, a, libelle("DEUX")), (Octets{0, 2}));
  EXPECT_EQ(LireFichier(Dossier(prof) / "Un.pdf"), "contenu");
  EXPECT_EQ(libelleDe(a), "Un");
  // Free: the file follows.
  EXPECT_EQ(Requete(0x80950201, a, libelle("Trois")), Octets{1});
  EXPECT_FALSE(fs::exists(Dossier(prof) / "Un.pdf"));
  EXPECT_EQ(LireFichier(Dossier(prof) / "Trois.pdf"), "contenu");
  EXPECT_EQ(libelleDe(a), "Trois");
  // A file never sent cannot move: [0][1]; a URL has no file to move; a path is no label.
  EXPECT_EQ(Requete(0x80950201, jamais, libelle("Quatre")), (Octets{0, 1}));
  EXPECT_EQ(libelleDe(jamais), "Jamais");
  EXPECT_EQ(Requete(0x80950201, url, libelle("Lien 2")), Octets{1});
  EXPECT_EQ(Requete(0x80950201, a, libelle("../../Cinq")), Octets{0});
  EXPECT_EQ(libelleDe(a), "Trois");
  EXPECT_EQ(Requete(0x80950201, 9999, libelle("Six")), Octets{0});
  // The other field changes; the checksum is cut to 32 characters.
  std::string infos(49, '\0');
  octets_le::EcrireDouble(reinterpret_cast<uint8_t*>(infos.data()), 46001);
  octets_le::EcrireU64(reinterpret_cast<uint8_t*>(infos.data()) + 8, 77);
  EcrireTexteCourt(reinterpret_cast<uint8_t*>(infos.data()) + 16, 32, "abcdef");
  EXPECT_EQ(Requete(0x80950206, b, infos), Octets{1});
  EXPECT_EQ(Requete(0x80950206, b, infos.substr(0, 48)), Octets{0});
  ASSERT_TRUE(RechercherDocumentJoint(b));
  EXPECT_EQ(+DocumentJointCourant().TailleDisque, 77);
  EXPECT_EQ(+DocumentJointCourant().DateDerniereModification, 46001);
  EXPECT_EQ(DocumentJointCourant().CheckSum.Lire(), "abcdef");
  EXPECT_EQ(Requete(0x80950202, b, libelle("D:\\autre.odt")), Octets{1});
  ASSERT_TRUE(RechercherDocumentJoint(b));
  EXPECT_EQ(DocumentJointCourant().AdressePhysique.Lire(), "D:\\autre.odt");
}

TEST_F(DocumentsJointsServis, DeletingADocumentTakesItsLinksAndItsFile) {
  const uint32_t prof = Professeur("MARTIN");
  std::vector<uint32_t> liens;
  CrochetsDocumentJoint().SupprimerLiensDocument.Enregistrer("essai", [&](uint32_t document) {
    // The document is still there when its links go.
    EXPECT_EQ(TableDocumentJoint().DonnerIdent(document) != 0, true);
    liens.push_back(TableDocumentJoint().DonnerIdent(document));
  });
  const uint32_t a = Creer("A", prof), b = Creer("B", prof), c = Creer("C", prof);
  for (uint32_t d : {a, b, c}) ASSERT_EQ(Copier(d, "x"), (Octets{0, 0}));
  const size_t notices = second.Nombre(MessageNotificationModification);
  EXPECT_EQ(Requete(0x80950300, a, ""), Octets{1});
  EXPECT_EQ(liens, std::vector<uint32_t>{a});
  EXPECT_FALSE(fs::exists(Dossier(prof) / "A.pdf"));
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return second.Nombre(MessageNotificationModification) > notices; }));
  EXPECT_EQ(Requete(0x80950300, a, ""), Octets{0});
  // A list of documents all there: [1][count 0]; an empty list: the default answer.
  std::string liste(12, '\0');
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(liste.data()), 2);
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(liste.data()) + 4, b);
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(liste.data()) + 8, c);
  EXPECT_EQ(Requete(0x80950302, 0, liste), (Octets{1, 0, 0, 0, 0}));
  EXPECT_EQ(Requete(0x80950302, 0, std::string(4, '\0')), Octets{1});
  EXPECT_EQ(liens, (std::vector<uint32_t>{a, b, c}));
  EXPECT_EQ(DonnerNombreDocumentsJoints(), 0u);
  EXPECT_TRUE(fs::is_empty(Dossier(prof)));
  // The default rows: none, and 1.
  EXPECT_EQ(Requete(0x80950000, 0, ""), Octets{1});
  EXPECT_EQ(DonnerNombreDocumentsJoints(), 0u);
  // Every document at once: their links, their files.
  const uint32_t d = Creer("D", prof), e = Creer("E", 0);
  for (uint32_t x : {d, e}) ASSERT_EQ(Copier(x, "x"), (Octets{0, 0}));
  EXPECT_EQ(Requete(0x80950301, 0, ""), Octets{1});
  EXPECT_EQ(liens, (std::vector<uint32_t>{a, b, c, d, e}));
  EXPECT_EQ(DonnerNombreDocumentsJoints(), 0u);
  EXPECT_TRUE(fs::is_empty(Dossier(prof)));
  EXPECT_TRUE(fs::is_empty(Dossier(0)));
}

TEST_F(DocumentsJointsServis, AFileThatCannotBeWrittenLeavesThePreviousOneWhole) {
  const uint32_t prof = Professeur("MARTIN");
  const uint32_t doc = Creer("Cours", prof);
  ASSERT_EQ(Copier(doc, "ancien contenu"), (Octets{0, 0}));
  // Files of this process may not grow past 4 KiB while the new content is sent.
  rlimit avant{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit borne = avant;
  borne.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &borne), 0);
  const Octets reponse = Copier(doc, Motif(20000));
  setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, signal);
  EXPECT_EQ(reponse, (Octets{0, 1}));
  EXPECT_EQ(LireFichier(Dossier(prof) / "Cours.pdf"), "ancien contenu");
  EXPECT_EQ(std::distance(fs::directory_iterator(Dossier(prof)), fs::directory_iterator()), 1);
}

TEST_F(DocumentsJointsServis, TheTraceWritesOnlyAtTheLevelTheSettingsGive) {
  const std::string journal = TraceDocumentsJoints()->NomFichier();
  EXPECT_NE(journal.find(".TransfertDocsJoints.log"), std::string::npos);
  for (uint32_t niveau : {0u, 1u}) {
    SCOPED_TRACE(niveau);
    fs::remove(journal);
    if (niveau != 0) {
      ASSERT_EQ(DonnerBaseRegistre().EcrireEntier(TRuche::UtilisateurCourant, "Software\\Belcroft\\KORVALE\\Traces",
                                                  "TransfertDocsJoints", niveau),
                TStatutRegistre::srOk);
    }
    InitialiserDocumentJoint();
    const uint32_t doc = Creer("Cours " + std::to_string(niveau), 0);
    ASSERT_NE(doc, 0u);
    EXPECT_EQ(Copier(doc, "x"), (Octets{0, 0}));
    const std::string lignes = LireFichier(journal);
    if (niveau == 0) {
      EXPECT_FALSE(fs::exists(journal));
    } else {
      EXPECT_NE(lignes.find("TraiterRequeteClientPourDocumentJoint (\"CM_COPIER_FICHIER_DOCUMENT_JOINT\")"),
                std::string::npos);
      EXPECT_NE(lignes.find("Document joint recr\xE9\xE9."), std::string::npos);
    }
  }
  fs::remove(journal);
}

// A teachers' file brings documents it knows by the base's ident, documents the base holds under
// another ident (same teacher and label, whatever the case), and new ones; only the new are made.
TEST_F(DocumentsJointsServis, ATeachersFilesDocumentsAreMatchedByIdentThenByTeacherAndLabelElseMade) {
  const uint32_t prof = Professeur("MARTIN");
  const uint32_t numeroProf = TableProfesseur().NumeroCourant();
  const uint32_t cours = Creer("Cours", prof), td = Creer("TD", prof);
  auto fichier = [](uint32_t ident, const std::string& libelle) {
    std::string f(TAILLE_FICHIER_DOCUMENT_JOINT, '\0');
    auto* o = reinterpret_cast<uint8_t*>(f.data());
    octets_le::EcrireU32(o, ident);
    o[4] = NDJ_Fichier;
    EcrireTexteCourt(o + 5, 255, libelle);
    EcrireTexteCourt(o + 261, 255, "x.odt");
    octets_le::EcrireU32(o + 520, 700);  // the teacher, by the file's ident
    octets_le::EcrireU64(o + 536, 99);
    return f;
  };
  const std::string octets = fichier(cours, "Ancien nom") + fichier(900, "td") + fichier(901, "Nouveau");
  CreerCorrespondances();
  AjouterCorrespondanceIdent(13, 700, int32_t(prof));
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(octets);
    DonnerTableMonoFichier(".DOJ")->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  EXPECT_EQ(DonnerNombreDocumentsJoints(), 3u);
  for (const auto& [identFichier, identBase] : {std::pair{cours, cours}, std::pair{900u, td}}) {
    int32_t ident = int32_t(identFichier);
    ASSERT_TRUE(TraduireIdentFichier(ident, 142)) << identFichier;
    EXPECT_EQ(uint32_t(ident), identBase) << identFichier;
  }
  ASSERT_TRUE(RechercherDocumentJoint(cours));
  EXPECT_EQ(DocumentJointCourant().LibellePublie.Lire(), "Cours");  // matched, not changed
  int32_t nouveau = 901;
  ASSERT_TRUE(TraduireIdentFichier(nouveau, 142));
  ASSERT_TRUE(RechercherDocumentJoint(uint32_t(nouveau)));
  EXPECT_EQ(DocumentJointCourant().LibellePublie.Lire(), "Nouveau");
  EXPECT_EQ(+DocumentJointCourant().Professeur, numeroProf);
  EXPECT_EQ(+DocumentJointCourant().TailleDisque, 99);
  EXPECT_GT(uint32_t(nouveau), td);
  DetruireCorrespondances();
}

}  // namespace
}  // namespace korvale
