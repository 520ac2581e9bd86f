// GEP export files of a test's own making, written by the dBase writer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "exchange/bases/DBase.h"
#include "foundation/system/DateHeure.h"

namespace korvale::essai {

// A GEP file written by the dBase writer: text columns of width 40 ("NAME:C114" another width),
// "NAME:D" date columns (values "yyyymmdd") and "NAME:N" number columns. Texts are the base's
// 8-bit texts, stored in the files' OEM code page as GEP stores them.
inline void EcrireFichierGEP(const std::string& chemin, const std::vector<std::string>& colonnes,
                             const std::vector<std::vector<std::string>>& lignes) {
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  std::vector<std::pair<std::string, char>> champs;
  for (const std::string& colonne : colonnes) {
    const size_t deux = colonne.find(':');
    champs.emplace_back(colonne.substr(0, deux), deux == std::string::npos ? 'C' : colonne[deux + 1]);
    const char type = champs.back().second;
    const int largeur = deux != std::string::npos && colonne.size() > deux + 2 ? std::stoi(colonne.substr(deux + 2)) : 40;
    AjouterChampDBase(champs.back().first, type == 'D' ? tcDate : type == 'N' ? tcNumerique : tcCaractere,
                      static_cast<uint8_t>(type == 'D' ? 8 : type == 'N' ? 10 : largeur), 0, contexte);
  }
  size_t rang = 0;
  EcrireFichierDBase(
      contexte, nullptr,
      [&](TFichierDBase& f) {
        if (rang == lignes.size()) return true;
        for (size_t c = 0; c < champs.size(); ++c) {
          const std::string& v = lignes[rang][c];
          if (champs[c].second == 'D')
            EcrireChampDBaseEnDate(f, champs[c].first,
                                   EncoderDate(std::stoi(v.substr(0, 4)), std::stoi(v.substr(4, 2)), std::stoi(v.substr(6, 2))));
          else if (champs[c].second == 'N')
            EcrireChampDBaseEnNombre(f, champs[c].first, std::stod(v));
          else
            EcrireChampDBaseEnChaine(f, champs[c].first, v, true);
        }
        ++rang;
        return false;
      },
      nullptr);
  LibererDBase(contexte);
}

}  // namespace korvale::essai
