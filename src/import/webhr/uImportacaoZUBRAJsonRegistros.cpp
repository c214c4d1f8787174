// The JSON record classes of the legal and tax records, the work-accident communication and the health
// and safety records: each member of the web HR's object goes to one position of the record line its
// record class reads (dates as DD/MM/YYYY, every ";" of a value as "§"); position 0 is the record code.
#include "import/webhr/uImportacaoZUBRAJson.h"

#include "import/webhr/uImportacaoZUBRA.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <map>

namespace folha {

namespace {

constexpr auto Dt = TTipoPropriedadeJson::tpjData;

//! The layout of one record code's line.
struct TLinhaJson {
    int Codigo;
    int Qtd;
    bool ExigeEmpresa;
    std::vector<TCampoLinhaJson> Posicoes;
};

const TLinhaJson &Linha(int prCodigo) {
    static const std::vector<TLinhaJson> linhas{
        {6,
         10,
         false,
         {{1, "medicoId"},
          {2, "codigo"},
          {3, "nome"},
          {4, "cpf"},
          {5, "orgaoClasse"},
          {6, "ddd"},
          {7, "telefone"},
          {8, "numeroInscricao"},
          {9, "uf"}}},
        {18,
         6,
         true,
         {{1, "empresaId"}, {2, "funcionarioId"}, {3, "codigoFuncionario"}, {4, "inicio", Dt}, {5, "fim", Dt}}},
        {101,
         7,
         true,
         {{1, "empresaId"},
          {2, "isencaoId"},
          {3, "orgaoResponsavelId"},
          {4, "numeroCertificado"},
          {5, "emissao", Dt},
          {6, "vencimento", Dt}}},
        {102,
         7,
         true,
         {{1, "empresaId"},
          {2, "isencaoId"},
          {3, "numeroProtocolo"},
          {4, "protocoloData", Dt},
          {5, "douData", Dt},
          {6, "douPagina"}}},
        {103,
         13,
         false,
         {{1, "processoId"},
          {2, "numero"},
          {3, "tipoProcessoId"},
          {4, "nivel"},
          {5, "descricao"},
          {6, "indicativoDecisaoId"},
          {7, "cidadeId"},
          {8, "varaId"},
          {9, "autoriaId"},
          {10, "extensaoDecisao"},
          {11, "decisaoData", Dt},
          {12, "depositoMontante"}}},
        {104,
         14,
         true,
         {{1, "empresaId"},
          {2, "atestadoId"},
          {3, "funcionarioId"},
          {4, "codigoFuncionario"},
          {5, "atestadoData", Dt},
          {6, "codigo"},
          {7, "medicoId"},
          {8, "codigoMedico"},
          {9, "medicoResponsavelId"},
          {10, "codigoMedicoResponsavel"},
          {11, "tipoExame"},
          {12, "resultado"},
          {13, "recibo"}}},
        {105,
         14,
         true,
         {{1, "empresaId"},
          {2, "funcionarioId"},
          {3, "codigoFuncionario"},
          {5, "nivel"},
          {6, "numeroProcesso"},
          {7, "descricao"},
          {8, "indicativoDecisaoId"},
          {9, "decisaoData", Dt},
          {10, "depositoMontante"},
          {11, "cidadeId"},
          {12, "varaId"},
          {13, "autoriaId"}}},
        {111,
         33,
         true,
         {{1, "empresaId"},
          {2, "funcionarioId"},
          {3, "codigoFuncionario"},
          {4, "catId"},
          {5, "codigo"},
          {6, "afastamento"},
          {7, "catOrigem"},
          {8, "ultimoDiaTrabalhado", Dt},
          {9, "tipoCat"},
          {10, "registroPolicial"},
          {11, "obito"},
          {12, "obitoData", Dt},
          {13, "acidenteData", Dt},
          {14, "acidenteHora"},
          {15, "horasTrabalhadas"},
          {16, "tipoAcidente"},
          {17, "localAcidente"},
          {18, "localEspecificacao"},
          {19, "cidadeId"},
          {20, "situacaoGeradoraId"},
          {21, "descricao"},
          {22, "logradouroId"},
          {23, "endereco"},
          {24, "numero"},
          {25, "paisId"},
          {26, "codigoPostal"},
          {27, "cep"},
          {28, "iniciativa"},
          {29, "complemento"},
          {30, "bairro"},
          {31, "recibo"},
          {32, "emissaoData", Dt}}},
        {118,
         17,
         true,
         {{1, "empresaId"},
          {2, "funcionarioId"},
          {3, "codigoFuncionario"},
          {4, "codigo"},
          {5, "exameData", Dt},
          {6, "cnpjLaboratorio"},
          {7, "tipoExame"},
          {8, "codigoExame"},
          {9, "crm"},
          {10, "pendente"},
          {11, "recusa"},
          {12, "uf"},
          {13, "exameId"},
          {14, "medicoId"},
          {15, "codigoMedico"},
          {16, "geraEvento2221"}}},
        {122,
         13,
         true,
         {{1, "empresaId"},
          {2, "funcionarioId"},
          {3, "codigoFuncionario"},
          {4, "treinamentoId"},
          {5, "codigo"},
          {6, "certificadoData", Dt},
          {7, "inicio", Dt},
          {8, "fim", Dt},
          {9, "mesesValidade"},
          {10, "validade", Dt},
          {11, "descricao"},
          {12, "codigoESocial"}}},
        {123, 6, false, {{1, "epiId"}, {2, "codigo"}, {3, "nome"}, {4, "documento"}, {5, "descricao"}}},
        {124,
         13,
         true,
         {{1, "empresaId"},
          {2, "funcionarioId"},
          {3, "codigoFuncionario"},
          {4, "condicaoId"},
          {5, "codigo"},
          {6, "inicio", Dt},
          {7, "recibo"},
          {8, "localTrabalho"},
          {9, "tomadorId"},
          {10, "setor"},
          {11, "atividade"},
          {12, "observacoes"}}},
    };
    for (const TLinhaJson &l : linhas)
        if (l.Codigo == prCodigo)
            return l;
    throw EInternalError("Registro JSON sem leiaute: " + std::to_string(prCodigo));
}

} // namespace

//! A JSON record class of one record code.
template <int Codigo> class Tjson_registro_php : public Tjson_php {
public:
    std::string GetStringImportacao() const override {
        const TLinhaJson &l = Linha(Codigo);
        if (l.ExigeEmpresa && Trim(Valor("empresaId")).empty())
            throw EDadosInvalidos("Empresa não informada: a tag \"empresaId\" é obrigatória");
        return LinhaDasPosicoes(*this, Codigo, l.Qtd, l.Posicoes);
    }
    //! The extra fills of the record: each keeps one nested list of the JSON text, item by item.
    void SetaLista(const char *prMembro, const std::string &prJSON) {
        const std::optional<TParesJson> pares = GetUnMarshal(prJSON);
        std::vector<nlohmann::ordered_json> &itens = FItens[prMembro];
        itens.clear();
        if (pares)
            for (const auto &[nome, valor] : *pares)
                if (SameText(nome, prMembro)) {
                    if (valor.is_array())
                        for (const auto &i : valor)
                            itens.push_back(i);
                    else if (valor.is_object())
                        itens.push_back(valor);
                }
    }
    void SetaAtestadoSaudeExame(const std::string &j) { SetaLista("exames", j); }
    void SetaParteAtingida(const std::string &j) { SetaLista("partesAtingidas", j); }
    void SetaAgenteCausador(const std::string &j) { SetaLista("agentesCausadores", j); }
    void SetaAtestadoMedico(const std::string &j) { SetaLista("atestadoMedico", j); }
    void SetaAgenteNocivo(const std::string &j) { SetaLista("agentesNocivos", j); }
    void SetaResponsavelRegistroAmbiental(const std::string &j) { SetaLista("responsaveisRegistroAmbiental", j); }
    const std::vector<nlohmann::ordered_json> &Itens(const char *prMembro) { return FItens[prMembro]; }

protected:
    const TPropriedadesJson &Propriedades() const override {
        static const TPropriedadesJson p = PropriedadesDasPosicoes(Linha(Codigo).Posicoes);
        return p;
    }

private:
    std::map<std::string, std::vector<nlohmann::ordered_json>> FItens;
};

using Tjson_medico_php = Tjson_registro_php<6>;
using Tjson_mandato_cipa_php = Tjson_registro_php<18>;
using Tjson_isencao_empresa_php = Tjson_registro_php<101>;
using Tjson_isencao_empresa_renovacao_php = Tjson_registro_php<102>;
using Tjson_processo_judicial_php = Tjson_registro_php<103>;
using Tjson_atestado_saude_php = Tjson_registro_php<104>;
using Tjson_alvara_judicial_php = Tjson_registro_php<105>;
using Tjson_cat_php = Tjson_registro_php<111>;
using Tjson_exame_toxicologico_php = Tjson_registro_php<118>;
using Tjson_treinamento_php = Tjson_registro_php<122>;
using Tjson_epi_php = Tjson_registro_php<123>;
using Tjson_condicaoAmbientalTrabalho_php = Tjson_registro_php<124>;

namespace {
// The codes whose classes run extra fills call them after the members, in the order of their table.
std::string Converte104(const std::string &j) {
    auto o = Tjson_php::CreateClasse<Tjson_atestado_saude_php>(j);
    o->SetaAtestadoSaudeExame(j);
    return LinhaImportacao(*o);
}
std::string Converte111(const std::string &j) {
    auto o = Tjson_php::CreateClasse<Tjson_cat_php>(j);
    o->SetaParteAtingida(j);
    o->SetaAgenteCausador(j);
    o->SetaAtestadoMedico(j);
    return LinhaImportacao(*o);
}
std::string Converte124(const std::string &j) {
    auto o = Tjson_php::CreateClasse<Tjson_condicaoAmbientalTrabalho_php>(j);
    o->SetaAgenteNocivo(j);
    o->SetaResponsavelRegistroAmbiental(j);
    return LinhaImportacao(*o);
}
const bool registrados = RegistraConversorJSONZubra(6, ConverteJSONPorClasse<Tjson_medico_php>) &&
                         RegistraConversorJSONZubra(18, ConverteJSONPorClasse<Tjson_mandato_cipa_php>) &&
                         RegistraConversorJSONZubra(101, ConverteJSONPorClasse<Tjson_isencao_empresa_php>) &&
                         RegistraConversorJSONZubra(102, ConverteJSONPorClasse<Tjson_isencao_empresa_renovacao_php>) &&
                         RegistraConversorJSONZubra(103, ConverteJSONPorClasse<Tjson_processo_judicial_php>) &&
                         RegistraConversorJSONZubra(104, Converte104) &&
                         RegistraConversorJSONZubra(105, ConverteJSONPorClasse<Tjson_alvara_judicial_php>) &&
                         RegistraConversorJSONZubra(111, Converte111) &&
                         RegistraConversorJSONZubra(118, ConverteJSONPorClasse<Tjson_exame_toxicologico_php>) &&
                         RegistraConversorJSONZubra(122, ConverteJSONPorClasse<Tjson_treinamento_php>) &&
                         RegistraConversorJSONZubra(123, ConverteJSONPorClasse<Tjson_epi_php>) &&
                         RegistraConversorJSONZubra(124, Converte124);
} // namespace

} // namespace folha
