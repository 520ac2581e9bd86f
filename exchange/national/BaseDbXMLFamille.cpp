/*
 * Declares one table per record description, calling a virtual factory so that a derived base can
 * substitute its own table class, and keeps the last used folder in the session value named at
 * construction.
 */
#include "exchange/national/BaseDbXMLFamille.h"

#include "foundation/system/Registre.h"

namespace korvale {

void TBaseDbXMLFamille::DeclarerTables() {
  for (const TDescriptionArticleSconet& d : famille_.Descriptions())
    AjouterTable(AdapterDefinitionTable(famille_.Classe(d.Nom)));
}

TTableDbXML* TBaseDbXMLFamille::AdapterDefinitionTable(const TClasseArticleSconet& classe) {
  return new TTableDbXML(classe, *this);
}

std::string TBaseDbXMLFamille::LireDernierDossier() { return LireValeurSession(valeurSession_); }

void TBaseDbXMLFamille::EnregistrerDernierDossier(const std::string& dossier) {
  EcrireValeurSession(valeurSession_, dossier);
}

}  // namespace korvale
