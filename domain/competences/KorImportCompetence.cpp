/*
 * Walks the parsed XML tree from the top down and creates what the base lacks: pillars, then the
 * elements of each, then the competences of each element. Each level hands its record number down
 * as the parent of the next, so a refused creation, answered as 0, ends the descent into that
 * branch. Attribute texts are converted to the program's code page before they are compared or
 * stored. The default-creation order at the end leads into the same import.
 */
#include "domain/competences/KorImportCompetence.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <vector>

#include "domain/competences/OrdresKor_Competences.h"
#include "domain/reference/KorTexteLong.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/UtilitaireXML.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ModulesRessources.h"

namespace korvale {

namespace {

// An attribute's text in the program's code page; empty when absent.
std::string Attribut(xmlNode* noeud, const char* nom) {
  xmlChar* valeur = xmlGetProp(noeud, reinterpret_cast<const xmlChar*>(nom));
  if (valeur == nullptr) return {};
  std::string texte = UTF8VersPageDeCode(reinterpret_cast<const char*>(valeur), kPageDeCode1252);
  // The value is a copy allocated by libxml2, so it goes back through xmlFree once converted.
  xmlFree(valeur);
  return texte;
}

// A rank: an integer (sign, digits, surrounding blanks), anything else 0.
int32_t Rang(const std::string& texte) {
  size_t debut = texte.find_first_not_of(" \t"), fin = texte.find_last_not_of(" \t");
  if (debut == std::string::npos) return 0;
  const std::string t = texte.substr(debut, fin - debut + 1);
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  // A lone sign has no digits and gives 0. With ten digits at most the 64-bit sum cannot overflow:
  // "2147483648" passes here and becomes 0 at the range check below, while "-2147483648" is kept.
  if (i == t.size() || t.size() - i > 10) return 0;
  int64_t n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    n = n * 10 + (t[i] - '0');
  }
  if (t[0] == '-') n = -n;
  return n < INT32_MIN || n > INT32_MAX ? 0 : int32_t(n);
}

// Keeps the child elements and drops blanks, texts and comments between them. Element names are
// not looked at, so the depth in the tree alone decides what a node becomes.
std::vector<xmlNode*> Enfants(xmlNode* noeud) {
  std::vector<xmlNode*> enfants;
  for (xmlNode* n = noeud->children; n != nullptr; n = n->next)
    if (n->type == XML_ELEMENT_NODE) enfants.push_back(n);
  return enfants;
}

// Every "PillierDeCompetence" element under `noeud`, in document order.
void ChercherPiliers(xmlNode* noeud, std::vector<xmlNode*>& piliers) {
  for (xmlNode* n = noeud; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("PillierDeCompetence")) == 0) piliers.push_back(n);
    // The loop takes the siblings and the recursion the children; a node without children passes
    // null, which ends the descent.
    ChercherPiliers(n->children, piliers);
  }
}

// Creates a record of a lower level from `noeud` under `parent` unless its rank is taken there;
// answers the record (existing or new), 0 when its creation was refused.
template <class TNiveau>
uint32_t ImporterNoeud(xmlNode* noeud, uint32_t parent, const char* attributLibelle,
                       bool (*creer)(const TArticleReferentielCompetence&, uint8_t, IPtr<IResultatParCode>*)) {
  const int32_t ordre = Rang(Attribut(noeud, "Ordre"));
  // An existing record is answered unchanged, and its child nodes are still visited, so gaps below
  // it get filled. Two sibling nodes with unreadable ranks both read as 0: the second finds the
  // record made for the first.
  if (const uint32_t existant = TNiveau::Rechercher(parent, ordre)) return existant;
  TArticleReferentielCompetence modele{};
  TNiveau::InitialiserArticle(modele);
  modele.Parent = parent;
  modele.Ordre = ordre;
  modele.Code.Ecrire(Attribut(noeud, "CodeReference"));
  const std::string libelle = Attribut(noeud, attributLibelle);
  if (!libelle.empty()) modele.Libelle = CreerChaineTexteLong(libelle);
  if (creer(modele, 0, nullptr)) return TNiveau::Moteur().NumeroCourant();
  if (modele.Libelle != 0) SupprimerTexteLong(modele.Libelle);
  return 0;
}

void ImporterCompetences(const std::vector<xmlNode*>& noeuds, uint32_t element) {
  for (xmlNode* n : noeuds) ImporterNoeud<TCompetence>(n, element, "LibelleEtendu", &CreerCompetenceSurModele);
}

void ImporterElementsPilier(const std::vector<xmlNode*>& noeuds, uint32_t pilier) {
  for (xmlNode* n : noeuds)
    if (const uint32_t element =
            ImporterNoeud<TElementPilierDeCompetence>(n, pilier, "Libelle", &CreerElementPilierDeCompetenceSurModele))
      ImporterCompetences(Enfants(n), element);
}

void ImporterPiliersDeCompetence(const std::vector<xmlNode*>& noeuds) {
  for (xmlNode* n : noeuds) {
    // The name as it is stored, so a pillar created by an earlier import is found again.
    const std::string code = Attribut(n, "Code").substr(0, LONGUEUR_NOM_PILIER);
    uint32_t pilier = TPilierDeCompetence::RechercherParNom(code);
    if (pilier == 0) {
      // The label only serves a new pillar, cut to 255 characters.
      if (!CreerPilierDeCompetence(Attribut(n, "Libelle").substr(0, 255), code)) continue;
      pilier = TablePilierDeCompetence().NumeroCourant();
    }
    ImporterElementsPilier(Enfants(n), pilier);
  }
}

}  // namespace

std::string DonnerCheminReferentielCompetences() { return DonnerRepertoireProgramme() + "competences.xml"; }

TResultat* ImporterReferentielCompetences(const std::string& chemin) {
  if (!FichierExiste(chemin)) return nullptr;
  // The hardened loader: no DTD, no entity, no network, a bounded size.
  TDocumentXML document;
  // The loader's own status is released unread; the missing root below is what tells that loading
  // failed.
  if (TErreurStatut* statut = TUtilitaireXML::ChargerFichier(chemin, document, nullptr)) statut->Free();
  xmlNode* racine = document.Racine();
  if (racine == nullptr)
    return ErreurTemporaire("Le fichier " + chemin + " n'est pas un r\xE9" "f\xE9rentiel de comp\xE9tences lisible");
  std::vector<xmlNode*> piliers;
  ChercherPiliers(racine, piliers);
  ImporterPiliersDeCompetence(piliers);
  return nullptr;
}

TResultat* ImporterReferentielCompetences() { return ImporterReferentielCompetences(DonnerCheminReferentielCompetences()); }

// Genre 1 answers nil without touching the file; any other genre runs the import.
TResultat* TOrdresCompetence::CreerParDefaut(uint8_t genre) {
  return genre == 1 ? nullptr : ImporterReferentielCompetences();
}

}  // namespace korvale
