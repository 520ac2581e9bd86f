#include "web/inputs/SaisiesProfesseurs.h"

#include <string>

#include "domain/grades/KorAppreciation.h"
#include "domain/structure/TableDomaine.h"

namespace korvale::web {

namespace {

uint32_t Reference(const TEntiteXml& entite, TElementXml element, std::string_view nom = NomParDefaut) {
  return LireReference(entite, element, nom).reference;
}

// Deletes the appreciation of that record (protected appreciations would be kept: there are none).
void SupprimerAppreciationDeNumero(uint32_t appreciation) {
  TableAppreciation().SurReference(appreciation, [] { return SupprimerAppreciation(), true; });
}

// One appreciation of kind `genre` from the element's "Appreciation" text: created when missing,
// rewritten when the text is not empty, deleted when it is.
void EnregistrerAppreciation(TElementXml element, int32_t genre) {
  const std::optional<std::string> texte = LireChaine(element, "Appreciation");
  if (!texte) return;
  const uint32_t classe = Reference(entites::Classe, element, "Ressource");
  const uint32_t periode = Reference(entites::Periode, element);
  const uint32_t eleve = genre == 0 ? Reference(entites::Eleve, element) : 0;
  const uint32_t service = genre == 9 ? Reference(entites::Service, element) : 0;
  TTableDomaine::TPosition position(TableAppreciation());
  if (!RechercherAppreciationService(service, eleve, genre, periode, classe))
    CreerAppreciation(eleve, classe, service, *texte, periode, genre);
  else if (!texte->empty())
    ModifierTexteAppreciation(*texte);
  else
    SupprimerAppreciation();
}

// An appreciation record element of the current student, class, service and period.
int32_t AppliquerElementAppreciation(const TContexteSaisie& c, TElementXml e) {
  const uint32_t appreciation = Reference(entites::Appreciation, e, {});
  const int32_t genre = LireGenre(e).value_or(0);
  const std::string texte = LireLibelle(e).value_or("");
  switch (LireEtat(e).value_or(0)) {
    case 1:
      CreerAppreciation(c.eleve, c.classe, c.service, texte, c.periode, genre);
      break;
    case 2:
      if (texte.empty())
        SupprimerAppreciationDeNumero(appreciation);
      else
        TableAppreciation().SurReference(appreciation, [&] { return ModifierTexteAppreciation(texte); });
      break;
    case 3:
      SupprimerAppreciationDeNumero(appreciation);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

void EnregistrerAppreciationsEleves(TContexteSaisie&, TElementXml racine) { EnregistrerAppreciation(racine, 0); }

void EnregistrerAppreciationsProfesseur(TContexteSaisie& c, TElementXml racine) {
  c.professeur = Reference(entites::Professeur, racine);
  c.periode = Reference(entites::Periode, racine);
  EnregistrerAppreciation(racine, 9);
  ParcourirNoeudsXml(racine, "Eleve", [&](TElementXml eleve, int32_t) {
    c.eleve = Reference(entites::Eleve, eleve, {});
    c.service = Reference(entites::Service, eleve);
    c.classe = Reference(entites::Classe, eleve);
    return ParcourirNoeudsXml(eleve, "Appreciation", [&](TElementXml e, int32_t) { return AppliquerElementAppreciation(c, e); });
  });
}

void EnregistrerAppreciationsClasse(TContexteSaisie& c, TElementXml racine) {
  c.professeur = Reference(entites::Professeur, racine);
  c.periode = Reference(entites::Periode, racine);
  c.classe = Reference(entites::Classe, racine);
  c.service = 0;
  ParcourirNoeudsXml(racine, "Eleve", [&](TElementXml eleve, int32_t) {
    c.eleve = Reference(entites::Eleve, eleve, {});
    return AppliquerElementAppreciation(c, ChercherNoeudXml(eleve, "Appreciation"));
  });
}

void EnregistrerNotesService(TContexteSaisie&, TElementXml) {}
void EnregistrerCahierDeTextes(TContexteSaisie&, TElementXml) {}
void EnregistrerAppel(TContexteSaisie&, TElementXml) {}
void EnregistrerAppreciationStage(TContexteSaisie&, TElementXml) {}
void EnregistrerEvaluationsPilier(TContexteSaisie&, TElementXml) {}
void ValiderPilierLangueVivante(TContexteSaisie&, TElementXml) {}

}  // namespace korvale::web
