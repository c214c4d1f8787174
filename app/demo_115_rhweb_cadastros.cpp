// Demo section: the web HR's other registrations reach the payroll. The web HR sends a preliminary
// admission (the answer to an export of the same person still pending), a second dependant of the
// director, a bank with its branch, an educational institution, an integration agent and an intern
// linked to both, and an entry of a pay item by cost centre; the review lists the rows, the group row of
// the entries' competence and the export each row answers; it is written, and the director's next
// payslip counts the new dependant.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"
#include "ImportacaoRhWebDemo.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_rhweb_cadastros {

constexpr int kArquivo = 11500;

void Registra(TConexao &con) {
    if (con.Query("select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = " + std::to_string(kArquivo))
            .rows[0][0]
            .AsInteger() > 0)
        return; // the section ran before on this database
    con.StartTransaction();
    // The export of the person with web HR id 7001, sent by this system and not answered yet.
    con.Execute("update or insert into QRH_ZUBRA_TARQUIVO_EXP (BDCODARQ, BDCHAVEARQIND, BDCODEMP, BDSTATUS) "
                "values (11501, 'COL.1.7001.', 1, 0) matching (BDCODARQ)");
    int reg = 0;
    const auto registro = [&](int tipo, const std::string &chave, bool json, const std::string &texto) {
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                    "BDJSON, BDJSONVALUE, BDLINHA) values (1, ?, ?, ?, ?, ?, ?, ?)",
                    {Variant(kArquivo), Variant(++reg), Variant(tipo), Variant(chave), Variant(json ? "TRUE" : "FALSE"),
                     json ? Variant(texto) : Variant(), json ? Variant() : Variant(texto)});
    };
    registro(30, "COL.1.7001.", true,
             R"({"empresaId":1,"id":7001,"nome":"Beatriz Nogueira Souza","nascimentoData":"1999-04-02",)"
             R"("admissaoData":"2026-03-02","cpf":"390.533.447-05","categoriaESocial":101,"salarioBase":"2400.00"})");
    registro(5, "DEP.1..11.501.", false,
             "5;1;;11;501;;123.456.789-09;Lucas Barbosa;2012-05-04;São Paulo;;;2026-03-01;;;3;;0;;;1;1;1;03/2026;");
    registro(2, "", false,
             "2;341;Banco Itaú;341;7;Agência Centro;0123;4;;01001-000;1;Rua Direita;100;;Centro;11;33334444;;;"
             "centro@itau.com");
    registro(7, "INSTENS.9001.", false,
             "7;9001;;12.345.678/0001-95;Universidade Federal;Av. Paulista;01310-100;1;1000;;Bela Vista;");
    registro(8, "AGINTEG.9002.", false,
             "8;9002;;23.456.789/0001-60;Centro de Integração;Rua Tabapuã;04533-000;1;540;;Itaim;");
    registro(9, "EST.1..14.9101.", false,
             "9;1;9101;;9001;;9002;;;14;2026-03-02;1;3;Administração;AP-1;1200,00;180;2026-08-31;;Ana Paula "
             "Ferreira;");
    registro(109, "", false, "109;1;;1;;01/03/2026;1;1;10,00;150,00");
    con.Commit();
}

//! The director's March payroll calculated again: its IRRF.
Currency IrrfDoDiretor(bool prMostra) {
    PedidoCalculo pedido;
    pedido.competencia = 202603;
    pedido.empresa = 1;
    pedido.colaboradores = {11};
    pedido.recalcular = true;
    ProgressoCalculo progresso;
    CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    Currency r;
    TipoDeFolha("normal")->LeHolerites(SelecaoFolha{202603, 1, false, {11}}, [&](const Holerite &h) {
        r = h.irrf;
        if (prMostra)
            std::cout << "\n" << HoleriteTexto(h, 202603);
    });
    return r;
}

void ShowRHWebCadastros() {
    TConexao &con = *ConexaoAtual();
    Registra(con);
    const Currency irrfAntes = IrrfDoDiretor(false);
    const std::string deste = "1." + std::to_string(kArquivo) + ".";
    ImportacaoRhWebDemo importacao([&deste](const std::string &r) { return r.rfind(deste, 0) == 0; });
    TImportacaoZUBRAMgr &mgr = importacao.mgr;
    if (!importacao.Grava())
        return;
    for (const auto &[nome, classe] : mgr.FListaClasses) {
        const nlohmann::ordered_json linhas = classe->GetLinhasRevisao();
        if (!linhas.is_array() || linhas.empty())
            continue;
        std::cout << "  " << classe->GetDescricaoTreeView() << " (" << nome << ")\n";
        for (const auto &l : linhas)
            std::cout << "    " << dinheiro_json::NumerosDeDinheiro(l.dump()) << "\n";
    }
    for (const TImportacaoZUBRAMgr::TGrupoCompetencia &g : mgr.FGrupos)
        std::cout << "  Grupo " << g.Codigo << ": empresa " << g.Empresa << " " << g.NomeEmpresa << ", competência "
                  << g.Competencia << "\n";
    std::cout << "  Importação gravada (folha rhweb importar --sem-baixar --sim --json faz o mesmo).\n";

    const Currency irrfDepois = IrrfDoDiretor(true);
    // One dependant more takes 189.59 off the IRRF base (Lei 9.250/95 art. 4 III); in the 27.5 % bracket the
    // tax falls by 189.59 x 27.5 % = 52.137, 52.14.
    std::cout << "  (o novo dependente tira 189,59 da base do IRRF; na faixa de 27,5 % o IRRF cai 189,59 x 27,5 % = "
                 "52,14: de "
              << irrfAntes.ToString() << " para " << irrfDepois.ToString() << ", diferença "
              << (irrfAntes - irrfDepois).ToString() << ")\n";
}

RegisterDemoSection section{115, "Importação do RH web: admissão preliminar, dependente, banco, estágio",
                            ShowRHWebCadastros};

} // namespace demo_rhweb_cadastros
} // namespace folha::app
