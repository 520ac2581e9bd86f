// The protocol trace: the network orders received by every transport, one entry
// per dispatched order, for the whole program.
//
// Invariants: at most `Capacite` (2000) entries, oldest first; an entry is
// added only for an order declared by its transport (the dispatch refuses the
// others before tracing). Entries are kept in arrival order, which is the
// order of their times (the wall clock may move back; arrival order holds).
//
// The trace's window (a list of six columns: time, order, direction, protocol,
// address, connection) comes with the user-interface toolkit; here are the
// entries and the texts of their cells (`TexteCellule`), and the refresh hook
// that the window sets (`DefinirSurActualiser`, called at each new entry).
//
// Thread-safety: main thread only. Ownership: `DonnerTraceProtocole()` is the
// program's one trace, created on first use; tests may make their own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "network/transport/HorlogeTransport.h"

namespace korvale {

inline constexpr uint8_t SensEntrant = 0;
inline constexpr uint8_t SensSortant = 1;

struct TEntreeTraceProtocole {
  TDateTime heure = 0;
  uint32_t code = 0;
  std::string nom;        // the declared name, at most 50 characters
  std::string adresseIp;  // the sender, dotted
  uint32_t numeroConnexion = 0;
  uint8_t sens = SensEntrant;
};

class TTraceProtocole {
public:
  static constexpr size_t Capacite = 2000;
  static constexpr int NombreColonnes = 6;

  explicit TTraceProtocole(IHorlogeMurale& murale = HorlogeMuraleSysteme()) : murale_(murale) {}

  // Records an order: nothing when `nomDeclare` is absent (the order is not
  // declared by its transport). Drops the oldest entries beyond the capacity.
  void TracerOrdreRecu(std::optional<std::string_view> nomDeclare, std::string_view adresseIp,
                       uint32_t numeroConnexion, uint8_t sens, uint32_t code);

  size_t DonnerNombre() const { return entrees_.size(); }
  // Entry `rang`, oldest first; none out of range.
  const TEntreeTraceProtocole* DonnerEntree(size_t rang) const {
    return rang < entrees_.size() ? &entrees_[rang] : nullptr;
  }
  // The cell text of a row (oldest first) and a column 0 to 5: "hh:nn:ss",
  // "name (code)", "-->" or "<--", "???", the address, the connection number.
  // Empty out of range.
  std::string TexteCellule(size_t rang, int colonne) const;
  static const char* TitreColonne(int colonne);
  static int LargeurColonne(int colonne);

  void Vider() { entrees_.clear(); }
  void DefinirSurActualiser(std::function<void()> surActualiser) { surActualiser_ = std::move(surActualiser); }

private:
  IHorlogeMurale& murale_;
  std::deque<TEntreeTraceProtocole> entrees_;
  std::function<void()> surActualiser_;
};

TTraceProtocole& DonnerTraceProtocole();

}  // namespace korvale
