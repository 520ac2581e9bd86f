#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"

namespace korvale::essai {

// A mono-file table for tests: 8-byte records (ident, value) with a holes list, registered under
// an extension. A record whose ident is not positive is a bad record. In teacher-file mode records are merged
// (an existing ident is replaced); each record read also queues a change notice and takes a hole.
struct TableMonoFichierEssai {
  std::map<int32_t, int32_t> articles;
  std::vector<int32_t> trous;
  std::string extension;

  void Enregistrer() {
    TTableMonoFichier t;
    t.Nombre = [this] { return static_cast<int32_t>(articles.size()); };
    t.Taille = [](int32_t n) { return int64_t(n) * 8; };
    t.Ecrire = [this](TFlux& flux, const TListePerimetre* liste) {
      for (const auto& [ident, valeur] : articles) {
        if (liste != nullptr && !liste->count(ident)) continue;
        const int32_t r[2] = {ident, valeur};
        if (flux.Ecrire(r, 8) != 8) return false;
      }
      return true;
    };
    t.Lire = [this](TFlux& flux, int32_t nombre, const TypeVersion&) {
      for (int32_t i = 0; i < nombre; ++i) {
        int32_t r[2];
        if (flux.Lire(r, 8) != 8) VerifierLectureFichier(-1);
        if (r[0] <= 0) VerifierLectureFichier(-1);
        articles[r[0]] = r[1];
        if (!trous.empty()) trous.pop_back();
        const uint8_t octets[8] = {};
        MettreEnFileNotification(CM_Creation, 1, static_cast<uint32_t>(r[0]), 8, octets);
        VerifierLectureFichier();
      }
    };
    t.Instantane = [this] {
      std::vector<uint8_t> o;
      auto ajoute = [&o](int32_t v) { o.insert(o.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4); };
      ajoute(static_cast<int32_t>(articles.size()));
      for (const auto& [i, v] : articles) ajoute(i), ajoute(v);
      for (int32_t t : trous) ajoute(t);
      return o;
    };
    t.Restaurer = [this](const std::vector<uint8_t>& o) {
      auto lit = [&o](size_t k) {
        int32_t v;
        std::memcpy(&v, o.data() + 4 * k, 4);
        return v;
      };
      articles.clear();
      trous.clear();
      const int32_t n = lit(0);
      for (int32_t k = 0; k < n; ++k) articles[lit(1 + 2 * k)] = lit(2 + 2 * k);
      for (size_t k = 1 + 2 * size_t(n); k < o.size() / 4; ++k) trous.push_back(lit(k));
    };
    t.Vider = [this] { articles.clear(); };
    EnregistrerTableMonoFichier(extension, std::move(t));
  }
};

}  // namespace korvale::essai
