#pragma once
// Reading the values of an eSocial event document: an absent element or a text that is not a number reads
// as 0 (money with the point as the decimal separator, as the events write it).
#include "platform/Currency.h"

#include <pugixml.hpp>
#include <string>

namespace folha {

inline std::string TextoXml(const pugi::xml_node &prNo, const char *prCaminho) {
    const pugi::xpath_node n = prNo.select_node(prCaminho);
    return n ? std::string(n.node().text().as_string()) : std::string();
}

//! Money of an element under the node ("vrBcCp00", "infoEstab/fap"); 0 when absent or not a number.
Currency ValorXml(const pugi::xml_node &prNo, const char *prCaminho);
//! An integer of an element; 0 when absent or not a number.
int InteiroXml(const pugi::xml_node &prNo, const char *prCaminho);

} // namespace folha
