#pragma once
// The JSON objects of the web HR's events (leaves, terminations, absences, launches, time cards, notices,
// green-and-yellow contracts, health-plan values, cost-centre time, intermittent launches) and the record
// line each code's record class reads: one member per position of the line, in its order, dates as
// DD/MM/YYYY and decimal numbers with a decimal comma; a ";" inside a value travels as "§". A position
// that the record class computes or does not read has no member.
#include "import/webhr/uImportacaoZUBRAJson.h"

namespace folha {

//! The members of one event object, position by position (an empty name: no member at that position).
struct TLeiauteJsonEvento {
    std::vector<TPropriedadeJson> Posicoes;
};

//! A JSON record class of an event: its members are the positions of the leiaute of its code.
template <int Codigo> class Tjson_evento_php : public Tjson_php {
public:
    std::string GetStringImportacao() const override;

protected:
    const TPropriedadesJson &Propriedades() const override;
};

using Tjson_verde_amarelo_php = Tjson_evento_php<31>;
using Tjson_afastamento_php = Tjson_evento_php<54>;
using Tjson_rescisao_php = Tjson_evento_php<58>;
using Tjson_dado_tomador_php = Tjson_evento_php<106>;
using Tjson_lancamento_php = Tjson_evento_php<108>;
using Tjson_falta_php = Tjson_evento_php<110>;
using Tjson_plano_saude_php = Tjson_evento_php<116>; //!< the holder's (116) and the dependant's (117)
using Tjson_advertencia_lancamento_php = Tjson_evento_php<119>;
using Tjson_suspensao_lancamento_php = Tjson_evento_php<120>;
using Tjson_cartao_ponto_php = Tjson_evento_php<121>;
using Tjson_Lancamento_Intermitente_php = Tjson_evento_php<138>;

//! The members of an event code's object, in the order of its line; nullptr for a code without one here.
const TLeiauteJsonEvento *LeiauteJsonEvento(int prCodigo);

} // namespace folha
