#pragma once
// BaseDbXMLStsWeb: the STS-Web export file ("STS_VAD") and its import base.
//
// - The file's tree is one table (`ElementsFichierStsWeb`): element, node kind, record class
//   (none for the containers and for tables whose records only come inside another record).
// - `TBaseDbXMLStsWeb` reads the one file into the 21 tables of ArticlesStsWeb.h, in transfer
//   order; the transfer walks each table in record order. The folder is remembered under the
//   session value "Import StsWeb".
#include <string>
#include <vector>

#include "exchange/national/ArticlesStsWeb.h"
#include "exchange/national/BaseDbXMLFamille.h"

namespace korvale {

const std::vector<TImbriqueSconet>& ElementsFichierStsWeb();

class TFichierXMLStsWeb : public TFichierXML {
 public:
  TFichierXMLStsWeb();
  void DeclarerAssociations(TDbXMLReader& lecteur) const override;
};

class TBaseDbXMLStsWeb : public TBaseDbXMLFamille {
  KORVALE_CLASSE(TBaseDbXMLStsWeb, TBaseDbXMLFamille)
  TBaseDbXMLStsWeb();

  std::vector<std::unique_ptr<TFichierXML>> DeclarerFichiers() override;
  // The table of that record class (name without the prefix), none when not declared.
  TTableDbXML* TableStsWeb(const std::string& classe) const;
};

}  // namespace korvale
