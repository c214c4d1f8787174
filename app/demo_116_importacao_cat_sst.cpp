// Demo section: a work accident and the health records the web HR sends. An employee's CAT comes first;
// its medical certificate and a witness, which name the CAT by the web HR's id, come in the next
// download, once the CAT is stored; a health certificate (ASO) of the same employee and its physician
// come with the CAT. Each run shows its review and writes it; the stored rows are read back.
#include "Command.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <vector>

namespace folha::app {
namespace demo_importacao_cat_sst {

std::string Linha(std::vector<std::string> campos, size_t qtd) {
    campos.resize(qtd);
    std::string s;
    for (size_t i = 0; i < campos.size(); ++i)
        s += (i ? ";" : "") + campos[i];
    return s;
}

//! Stores the rows of one download (file prArq) unless the section ran before on this database.
bool Registra(TConexao &con, int prArq, const std::vector<std::pair<int, std::string>> &prLinhas) {
    if (con.Query("select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = ?", {Variant(prArq)})
            .rows[0][0]
            .AsInteger() > 0)
        return false;
    con.StartTransaction();
    int reg = 0;
    for (const auto &[tipo, linha] : prLinhas) {
        ++reg;
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) "
                    "values (1, ?, ?, ?, ?, ?)",
                    {Variant(prArq), Variant(reg), Variant(tipo),
                     Variant("1-" + std::to_string(prArq) + "-" + std::to_string(reg)), Variant(linha)});
    }
    con.Commit();
    return true;
}

//! Walks the pending rows, lists what each class took and writes it.
void Importa(const char *prTitulo) {
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TImportacaoZUBRAMgr mgr;
    mgr.FSemBaixar = true;
    mgr.Execute();
    std::cout << "  " << prTitulo << "\n";
    // Only this section's records are listed: rows other sections left pending go their own way.
    for (const auto &[nome, classe] : mgr.FListaClasses)
        if (classe->FDaoPrincipal->RecordCount() > 0)
            std::cout << "    " << classe->GetDescricaoTreeView() << ": " << classe->FDaoPrincipal->RecordCount()
                      << " linha(s)\n";
    for (const TErroRegistroZubra &e : mgr.FErros)
        if (e.Registro.find(".1160") != std::string::npos)
            std::cout << "    Erro " << e.Registro << ": " << e.Mensagem << "\n";
    const std::string erro = mgr.GravaImportacao();
    std::cout << (erro.empty() ? "    Importação gravada.\n" : "    A importação não foi gravada: " + erro + "\n");
}

void Mostra(TConexao &con, const char *prTitulo, const std::string &prSql) {
    std::cout << "  " << prTitulo << "\n";
    for (const auto &r : con.Query(prSql).rows) {
        std::cout << "   ";
        for (const Variant &v : r)
            std::cout << " " << (v.IsNull() ? std::string("-") : v.AsString());
        std::cout << "\n";
    }
}

void ShowImportacaoCatSst() {
    TConexao &con = *ConexaoAtual();
    // The CAT of employee 1 (web-HR id 11601): a typical accident on 10/03/2026 at the employer's, with a
    // leave; the health certificate of her return to work; the examining physician.
    std::vector<std::string> cat(33);
    cat[0] = "111", cat[1] = "1", cat[3] = "1", cat[4] = "11601", cat[6] = "2", cat[9] = "1", cat[10] = "1",
    cat[11] = "1", cat[13] = "10/03/2026", cat[14] = "14:20", cat[15] = "05:00", cat[16] = "1", cat[17] = "1",
    cat[21] = "Corte na mão esquerda ao operar a guilhotina", cat[28] = "1";
    Registra(
        con, 11601,
        {{6,
          Linha({"6", "11690", "", "Dra. Helena Prado", "123.456.789-09", "1", "11", "3333-0000", "45678", "SP"}, 10)},
         {111, Linha(cat, 33)},
         {104, Linha({"104", "1", "11602", "", "1", "25/03/2026", "", "", "", "", "", "2", "1"}, 14)}});
    Importa("1º download: o médico, a CAT e o atestado de saúde");
    // The certificate and a witness of the CAT, named by the CAT's web-HR id.
    Registra(con, 11602,
             {{112, Linha({"112", "1", "11601", "11611", "10/03/2026", "15:10", "", "", "", "", "", "0",
                           "Corte superficial, sutura", "", "S61.0"},
                          15)},
              {113, Linha({"113", "1", "11601", "11621", "", "", "João Batista Nunes", "01310-100", "", "Av. Paulista",
                           "Bela Vista", "1000", "11", "", "99876-5432"},
                          15)}});
    Importa("2º download: o atestado médico e a testemunha da CAT");
    Mostra(con, "CAT (empresa, colaborador, chave, data, hora, afastamento, descrição):",
           "select BDCODEMP, BDCODCOL, BDCHAVE, BDDATAACIDENTE, BDHORAACIDENTE, BDAFASTAMENTO, BDDESCACIDENTE from "
           "QRH_EMP_TCAT where BDIDCATZUBRA = 11601");
    Mostra(con, "Atestado da CAT (chave, ordem, atendimento, internação, lesão):",
           "select BDCHAVE, BDORDEM, BDDTATEND, BDINDINTERN, BDDESCLESAO from QRH_EMP_TCAT_ATESTADO where "
           "BDIDCATZUBRA = 11601");
    Mostra(con, "Testemunha (chave, ordem, nome, endereço):",
           "select BDCHAVE, BDORDEM, BDNOMETES, BDENDTES || ', ' || BDNUMTES from QRH_EMP_TCAT_TESTEMUNHA where "
           "BDIDCATZUBRA = 11601");
    Mostra(con, "Atestado de saúde ocupacional (colaborador, número, data, tipo, resultado):",
           "select BDCODCOL, BDCODASO, BDDTASO, BDTPASO, BDRESULTASO from QRH_EMP_TCOL_ASO where BDIDASOZUBRA = 11602");
    std::cout << "  (tipo 3 = retorno ao trabalho, o tipo 2 do RH web; resultado 1 = apto)\n";
}

RegisterDemoSection section{116, "Importação do RH web: CAT com atestado e testemunha, atestado de saúde",
                            ShowImportacaoCatSst};

} // namespace demo_importacao_cat_sst
} // namespace folha::app
