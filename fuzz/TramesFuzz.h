// The frame reader fed a byte stream as it would arrive on a connection: every whole frame is
// read (binary, or the HTTP tunnel's form when the first byte's low bit asks for it) until the
// stream is used up or a frame is malformed. `AvecCle` reads as a connection whose key is in
// force (mode 2) would.
#pragma once

#include <string>
#include <vector>

#include "fuzz/CibleFuzz.h"
#include "network/transport/CodecTrame.h"
#include "network/transport/VCLBufferDynamique.h"

namespace korvale::fuzz {

inline constexpr const char* CleFuzzTrames = "#ABC|secret|XYZ|autre#";

inline ReglageChiffrement ReglageFuzzTrames(bool avecCle) {
  ReglageChiffrement r;
  if (avecCle) {
    r.mode = 2;
    r.AffecterCle(CleFuzzTrames);
  }
  return r;
}

inline void LireTramesFuzz(const uint8_t* donnees, size_t taille, bool avecCle) {
  if (taille == 0) return;
  const bool tunnel = donnees[0] & 1;
  TCodecTrame codec;
  const ReglageChiffrement reglage = ReglageFuzzTrames(avecCle);
  TBufferDynamique* buffer = TBufferDynamique::Creer();
  // Arrivals in pieces, as a socket gives them.
  size_t fait = 1;
  while (fait < taille) {
    const size_t morceau = std::min<size_t>(taille - fait, 1 + (donnees[fait] % 2 ? 7 : 4096));
    buffer->Ajouter(donnees + fait, static_cast<uint32_t>(morceau));
    fait += morceau;
    for (;;) {
      TMessageRecu m;
      const ResultatLecture r = codec.LireTrame(*buffer, "10.0.0.1", reglage, m, nullptr, tunnel);
      if (r != ResultatLecture::Lue) break;
      if (m.longueurDonnees > m.message.size()) __builtin_trap();
    }
  }
  buffer->Relacher();
}

// Frames written by the codec: a few messages, plain and enciphered with the key.
inline std::vector<std::string> SemencesTrames(bool avecCle) {
  std::vector<std::string> semences;
  TCodecTrame codec;
  const ReglageChiffrement reglage = ReglageFuzzTrames(avecCle);
  const std::vector<std::pair<uint32_t, std::string>> messages = {
      {0x70001, std::string(19, '\x01') + "donnees"}, {0x110001, std::string(4, '\0')}, {0x40101, std::string(56, 'x')},
      {1, std::string("\x03\x07KORVALE\0\0\0", 12)}, {0x50005, std::string(4108, '\x05')}};
  for (bool tunnel : {false, true}) {
    std::string flot(1, tunnel ? '\x01' : '\x00');
    for (const auto& [code, d] : messages) {
      std::vector<uint8_t> trame, copie;
      codec.EncoderMessage(code, {1, 2}, reinterpret_cast<const uint8_t*>(d.data()), static_cast<uint32_t>(d.size()),
                           trame);
      const std::span<const uint8_t> envoyee = codec.ChiffrerTrame(trame, reglage, copie);
      std::string octets(envoyee.begin(), envoyee.end());
      if (tunnel) {
        std::string texte;
        FormaterReponseHttp(true, envoyee.data(), static_cast<uint32_t>(envoyee.size()), texte);
        octets = texte;
      }
      flot += octets;
      semences.push_back(std::string(1, flot[0]) + octets);
    }
    semences.push_back(flot);
  }
  return semences;
}

}  // namespace korvale::fuzz
