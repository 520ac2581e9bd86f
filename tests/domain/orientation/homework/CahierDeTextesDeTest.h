#pragma once
// The set-up of the homework-book tests: the course set-up with long texts, attached documents
// (their files under the test's folder), categories, templates, course contents, homework and
// document links; the answers the tables send are recorded. Process-wide state: one test at a
// time.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorConversionAbsencesProfesseur.h"
#include "foundation/values/Octets.h"
#include "tests/domain/structure/CoursDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale::essai {

inline TypeDomaineHebdomadaire Semaines(std::initializer_list<int32_t> semaines) {
  TypeDomaineHebdomadaire d;
  for (int32_t s : semaines) d.Ajouter(s);
  return d;
}

class CahierDeTextesDeTest : public CoursDeTest {
 protected:
  void InitialiserTables() override {
    crochetsContenu_ = CrochetsContenuDeCours();
    crochetsTravail_ = CrochetsTravailAFaire();
    CoursDeTest::InitialiserTables();
    InitialiserTexteLong();
    InitialiserDocumentJoint();
    InitialiserCategorieCahierDeTexte();
    InitialiserModeleTravailAFaire();
    InitialiserContenuDeCours();
    InitialiserTravailAFaire();
    InitialiserLienDocumentJoint();
    DefinirRacineDocumentsJoints(dossier / "prog");
  }
  void TearDown() override {
    CoursDeTest::TearDown();
    for (uint32_t famille : {0x720000u, 0x910000u, 0x920000u, 0x930000u, 0x940000u, 0x950000u, 0x960000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    DefinirRacineDocumentsJoints("");
    CrochetsDocumentJoint().SupprimerLiensDocument.Retirer("KorLienDocumentJoint");
    CrochetsConversionAbsencesProfesseur().DeplacerContenus.Retirer("KorContenuDeCours");
    CrochetsContenuDeCours() = crochetsContenu_;
    CrochetsTravailAFaire() = crochetsTravail_;
  }

  // A request of the tables' families; the answers sent are in `envoi.serveur.reponses`.
  static uint8_t Requete(uint32_t code, const std::string& donnees, uint32_t parametre = 0) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // The last answer's bytes after its success byte ([success] first).
  std::string DerniereReponse() const {
    return envoi.serveur.reponses.empty() ? std::string() : envoi.serveur.reponses.back().donnees;
  }
  static std::string Entier(uint32_t valeur) {
    std::string o(4, '\0');
    octets_le::EcrireU32(reinterpret_cast<uint8_t*>(o.data()), valeur);
    return o;
  }
  static std::string Texte(const std::string& texte, size_t capacite) {
    std::string o(capacite + 1, '\0');
    EcrireTexteCourt(reinterpret_cast<uint8_t*>(o.data()), capacite, texte);
    return o;
  }
  // [count][idents].
  static std::string Idents(const std::vector<uint32_t>& idents) {
    std::string o = Entier(uint32_t(idents.size()));
    for (uint32_t i : idents) o += Entier(i);
    return o;
  }

  // A course of class 6A (of subject `matiere`) at weekly place `place` for `duree` places, over
  // weeks 1 to 10.
  uint32_t NouveauCours(uint32_t place = 2, uint32_t duree = 2, uint32_t matiere = 0) {
    if (classe_ == 0) classe_ = Classe("6A");
    TArticleCours a{};
    a.Classe = classe_;
    a.Place = place;
    a.Duree = duree;
    a.Matiere = matiere;
    for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }
  // A content's record number (0: refused).
  static uint32_t Contenu(uint32_t cours, const TypeDomaineHebdomadaire& semaines, const std::string& titre = "") {
    return CreerContenuDeCours(titre, cours, semaines) ? TableContenuDeCours().NumeroCourant() : 0;
  }
  static uint32_t Travail(uint32_t contenu, const std::string& texte, double date) {
    return CreerTravailAFaire(texte, 1, contenu, date) ? TableTravailAFaire().NumeroCourant() : 0;
  }
  // A Fichier document of no teacher with its file stored; its record number.
  static uint32_t Document(const std::string& libelle) {
    if (!CreerDocumentJoint(0, "C:\\" + libelle + ".pdf", libelle, "", 3, 0, NDJ_Fichier)) return 0;
    const uint32_t numero = TableDocumentJoint().NumeroCourant();
    StockageDocumentJoint(TableDocumentJoint().IdentCourant(), "pdf");
    return numero;
  }
  static std::filesystem::path FichierDocument(uint32_t document) {
    return DonnerCheminDocumentJoint(CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), document), true);
  }
  static TArticleContenuDeCours LireContenu(uint32_t contenu) {
    return CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), contenu);
  }
  static uint32_t IdentContenu(uint32_t contenu) { return TableContenuDeCours().DonnerIdent(contenu); }

  EtatEnvoiDeTest envoi;

 private:
  uint32_t classe_ = 0;
  TCrochetsContenuDeCours crochetsContenu_;
  TCrochetsTravailAFaire crochetsTravail_;
};

}  // namespace korvale::essai
