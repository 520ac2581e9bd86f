/*
 * Converts between dotted IPv4 text and the address value; TryParse goes through DepuisTexte, so
 * both accept the same texts.
 */
#include "network/transport/BCIPAddress.h"

#include <arpa/inet.h>

#include <cstdio>

namespace korvale {

std::optional<TIPAddress> TIPAddress::DepuisTexte(std::string_view texte) {
  std::string sansEspaces;
  sansEspaces.reserve(texte.size());
  for (char c : texte)
    if (c != ' ') sansEspaces += c;
  if (sansEspaces == "255.255.255.255") return AdresseDiffusion();
  in_addr a{};
  // inet_aton also takes short forms: "10.1" gives 10.0.0.1.
  if (sansEspaces.empty() || inet_aton(sansEspaces.c_str(), &a) == 0) return std::nullopt;
  // s_addr is in network order, so o[0] is the first octet.
  const auto* o = reinterpret_cast<const uint8_t*>(&a.s_addr);
  return DepuisOctets(o[0], o[1], o[2], o[3]);
}

StatutAdresse TIPAddress::TryParse(std::string_view texte) {
  if (DepuisTexte(texte)) return {};
  return {true, "la cha\xEEne " + std::string(texte) + " n'est pas une adresse valide"};
}

std::string TIPAddress::EnTexte() const {
  const auto o = DonnerOctets();
  // Fifteen characters at most, plus the terminator.
  char t[16];
  std::snprintf(t, sizeof t, "%u.%u.%u.%u", o[0], o[1], o[2], o[3]);
  return t;
}

}  // namespace korvale
