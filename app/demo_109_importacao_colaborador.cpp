// Demo section: employees registered in the web HR reach the payroll. The web HR sends two admissions of
// March 2026 (one as a record line, one as the collaborator JSON), a raise of an employee already here
// and a self-employed contributor; the import shows its review, writes it (the new contracts take the
// company's next codes) and the new employee's first month is calculated.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"
#include "ImportacaoRhWebDemo.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <map>

namespace folha::app {
namespace demo_importacao_colaborador {

//! An employee line of the web HR: 192 fields, empty but those given.
std::string Linha(const std::map<int, std::string> &v) {
    std::string s;
    for (int i = 0; i < 192; ++i)
        s += (i ? ";" : "") + (v.count(i) ? v.at(i) : std::string());
    return s;
}

void Registra(TConexao &con) {
    if (con.Query("select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = 10900").rows[0][0].AsInteger() > 0)
        return; // the section ran before on this database
    const std::string sql =
        "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPOIMPORTACAO, "
        "BDCODTIPO, BDCHAVEARQIND, BDJSON, BDJSONVALUE, BDLINHA) values (1, 10900, ?, ?, ?, ?, ?, ?, ?)";
    con.StartTransaction();
    const auto registro = [&](int reg, int tipoImp, int tipo, bool json, const std::string &texto) {
        con.Execute(sql, {Variant(reg), Variant(tipoImp), Variant(tipo), Variant("1-10900-" + std::to_string(reg)),
                          Variant(json ? "TRUE" : "FALSE"), json ? Variant(texto) : Variant(),
                          json ? Variant() : Variant(texto)});
    };
    registro(1, 0, 3, false,
             Linha({{1, "1"},
                    {3, "0"},
                    {4, "Rafael Moreira Dias"},
                    {21, "1"},
                    {28, "1996-05-14"},
                    {31, "2026-03-02"},
                    {37, "529.982.247-25"},
                    {38, "128.4512.799-3"},
                    {59, "0"},
                    {60, "3100.00"},
                    {61, "220"},
                    {62, "44"},
                    {87, "1"},
                    {157, "101"}}));
    registro(2, 257, 3, true,
             R"({"nome": "Bruna Teixeira Lima", "tipo": "funcionario", "empresaId": 1, "cpf": "153.509.460-56",)"
             R"( "admissaoData": "2026-03-02", "nascimentoData": "2007-09-03", "salarioInicial": 1518.00,)"
             R"( "horaMensal": 220, "horaSemanal": 44, "sindicatoId": 1, "categoriaeSocialId": 103})");
    registro(3, 0, 3, false,
             Linha({{1, "1"},
                    {3, "4"},
                    {4, "Juliana Costa Almeida"},
                    {21, "2"},
                    {28, "1993-05-13"},
                    {31, "2018-11-05"},
                    {37, "100.031.676-90"},
                    {59, "0"},
                    {60, "3150.00"},
                    {61, "220"},
                    {62, "44"},
                    {87, "2"},
                    {157, "101"}}));
    std::string contribuinte;
    const std::map<int, std::string> v{{1, "1"},        {3, "0"},           {4, "Marcos Prestador Autônomo"},
                                       {17, "1"},       {24, "2026-03-02"}, {30, "111.444.777-35"},
                                       {36, "1200.00"}, {91, "701"}};
    for (int i = 0; i < 127; ++i)
        contribuinte += (i ? ";" : "") + (v.count(i) ? v.at(i) : std::string());
    registro(4, 0, 4, false, contribuinte);
    con.Commit();
}

void ShowImportacaoColaborador() {
    TConexao &con = *ConexaoAtual();
    Registra(con);
    ImportacaoRhWebDemo importacao;
    TImportacaoZUBRAMgr &mgr = importacao.mgr;
    if (!importacao.Grava())
        return;
    std::vector<int> novos;
    for (const auto &[nome, classe] : mgr.FListaClasses)
        for (const auto &r :
             classe->GetLinhasRevisao().is_array() ? classe->GetLinhasRevisao() : nlohmann::ordered_json::array()) {
            if (!r.contains("novo"))
                continue; // an event of the web HR (section 113 shows them)
            std::cout << "  " << r["empresa"].get<int>() << "." << r["colaborador"].get<int>()
                      << (r["novo"].get<bool>() ? " (novo) " : " (alterado) ") << r["nome"].get<std::string>()
                      << ", CPF " << r["cpf"].get<std::string>() << ", admissão " << r["admissao"].get<std::string>()
                      << ", categoria eSocial " << r["categoria_esocial"].get<int>() << "\n";
            if (r["novo"].get<bool>() && nome == "TClasse_Imp_Colaborador")
                novos.push_back(r["colaborador"].get<int>());
        }
    std::cout << "  Importação gravada (folha rhweb importar --sem-baixar --sim --json faz o mesmo).\n";
    if (novos.empty())
        return;
    PedidoCalculo pedido;
    pedido.competencia = 202603;
    pedido.empresa = 1;
    pedido.colaboradores = novos;
    ProgressoCalculo progresso;
    CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    const TTipoDeFolha &tipo = *TipoDeFolha("normal");
    tipo.LeHolerites(SelecaoFolha{202603, 1, false, {novos.front()}}, [](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202603);
    });
    std::cout << "  (3.100,00 x 30/31 dias de março = 3.000,00; FGTS 8 % = 240,00)\n";
}

RegisterDemoSection section{109, "Importação do RH web: admissões e alteração de colaboradores",
                            ShowImportacaoColaborador};

} // namespace demo_importacao_colaborador
} // namespace folha::app
