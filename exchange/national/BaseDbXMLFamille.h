#pragma once
// BaseDbXMLFamille: what the import bases of a family of described records share (SCONET's and
// STS-Web's): one table per description of the family, in its order, each made by
// `AdapterDefinitionTable` (the product layer gives its own record and table classes), and the
// folder last used kept under a session value of the import's own name.
#include <string>

#include "exchange/national/ArticlesSconet.h"
#include "exchange/national/BaseDbXML.h"

namespace korvale {

class TBaseDbXMLFamille : public TBaseDbXML {
  KORVALE_CLASSE(TBaseDbXMLFamille, TBaseDbXML)
  TBaseDbXMLFamille(const TFamilleArticlesDbXML& famille, std::string valeurSession)
      : famille_(famille), valeurSession_(std::move(valeurSession)) {}

  void DeclarerTables() override;
  virtual TTableDbXML* AdapterDefinitionTable(const TClasseArticleSconet& classe);
  std::string LireDernierDossier() override;
  void EnregistrerDernierDossier(const std::string& dossier) override;
  const TFamilleArticlesDbXML& Famille() const { return famille_; }

 private:
  const TFamilleArticlesDbXML& famille_;
  std::string valeurSession_;
};

}  // namespace korvale
