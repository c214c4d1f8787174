// Demo section: an admission sent by the web HR as a JSON object becomes the employee's record line (192
// positions joined by ";") before its record class reads it: dates as DD/MM/YYYY, amounts with a decimal
// comma, the account type and payment mode in the web HR's codes; a value of the wrong kind or an
// unreadable text is refused with words, which the import shows as the row's error line. Nothing is
// stored.
#include "Command.h"

#include "import/webhr/uImportacaoZUBRAJsonColaborador.h"

#include <iostream>

namespace folha::app {
namespace demo_rhweb_json {

const char *const cAdmissao = R"({"empresaId": 1, "funcionarioContribuinteId": 0, "nome": "Marina Duarte",
    "cpf": "529.982.247-25", "admissaoData": "2026-03-02", "nascimentoData": "1994-08-21",
    "salarioInicial": 2850.5, "categoriaeSocialId": 101, "bancoContaTipoId": 1, "vbancoModoPagamento": 0,
    "enderecoComplemento": "casa 2; fundos", "estrangeiroEnderecoPaisId": null})";

void ShowJson() {
    std::cout << "  JSON do RH web: " << cAdmissao << "\n\n";
    const std::string linha = ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>(cAdmissao);
    std::vector<std::string> campos;
    for (size_t ini = 0;;) {
        const size_t fim = linha.find(';', ini);
        campos.push_back(linha.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
        if (fim == std::string::npos)
            break;
        ini = fim + 1;
    }
    std::cout << "  Linha do registro 3: " << campos.size() << " posições; as preenchidas:\n";
    const char *nomes[][2] = {
        {"1", "empresa"},
        {"3", "código (0: novo)"},
        {"4", "nome"},
        {"8", "complemento (\";\" vai como \"§\")"},
        {"28", "nascimento"},
        {"31", "admissão"},
        {"37", "CPF"},
        {"60", "salário inicial"},
        {"82", "tipo de conta (poupança é 2 no RH web)"},
        {"157", "categoria eSocial"},
        {"158", "modo de pagamento"},
    };
    for (const auto &n : nomes)
        std::cout << "    " << n[0] << " " << n[1] << ": " << campos.at(std::stoul(n[0])) << "\n";
    std::cout << "\n  Recusados (a importação mostra a mensagem na linha de erro do registro):\n";
    for (const char *json : {R"({"empresaId": 1, "nome": "Rui Alves", "salarioInicial": "1.412,00"})",
                             R"({"empresaId": 1, "nome": "Rui Alves", "rgEmissao": "31/02/2020"})",
                             R"({"empresaId": 1, "nome": "Rui Alves")"}) {
        try {
            ConverteJSONPorClasse<Tjson_funcionario_contribuinte_php>(json);
        } catch (const std::exception &e) {
            std::cout << "    " << json << "\n      -> " << e.what() << "\n";
        }
    }
    std::cout << "  (folha rhweb leiaute mostra os 195 campos do JSON de colaboradores)\n";
}

RegisterDemoSection section{104, "Importação do RH web: o JSON de uma admissão vira a linha do registro", ShowJson};

} // namespace demo_rhweb_json
} // namespace folha::app
