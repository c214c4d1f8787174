#pragma once
// The JSON objects of the web HR's other registrations and the record lines their classes read: the
// dependant (code 5), the educational institution (7), the integration agent (8), the internship (9),
// the preliminary admission (30), the entry by cost centre (109) and the intermittent call-up (140).
// Each class lists, by position of the line, the member that fills it; dates go as DD/MM/YYYY and
// decimal numbers with a decimal comma, a ";" inside a value as "§".
#include "import/webhr/uImportacaoZUBRAJson.h"

namespace folha {

//! A JSON record class whose line is its members at their positions; position 0 carries the record
//! code unless a member fills it.
struct TDefinicaoLinhaJson {
    int Codigo;
    int QtdCampos;
    std::vector<TCampoLinhaJson> Campos;
    std::vector<TPropriedadeJson> Extras; //!< members read by the record class from the JSON itself
};

class Tjson_linha_php : public Tjson_php {
public:
    std::string GetStringImportacao() const override;

protected:
    virtual const TDefinicaoLinhaJson &Definicao() const = 0;
};

#define FOLHA_JSON_LINHA(Classe)                                                                                       \
    class Classe : public Tjson_linha_php {                                                                            \
    protected:                                                                                                         \
        const TDefinicaoLinhaJson &Definicao() const override;                                                         \
        const TPropriedadesJson &Propriedades() const override;                                                        \
    };
FOLHA_JSON_LINHA(Tjson_dependente_php)
FOLHA_JSON_LINHA(Tjson_estagio_instituicao_ensino_php)
FOLHA_JSON_LINHA(Tjson_estagio_agente_integracao_php)
FOLHA_JSON_LINHA(Tjson_estagio_php)
FOLHA_JSON_LINHA(Tjson_admissao_preliminar_php)
FOLHA_JSON_LINHA(Tjson_centro_custo_lancamento_php)
FOLHA_JSON_LINHA(Tjson_Contrato_Intermitente_php)
#undef FOLHA_JSON_LINHA

} // namespace folha
