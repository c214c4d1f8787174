// Demo section: the web-HR import of March 2026. The changes downloaded from the web HR
// (db/demo/999_1720_registros_rhweb.sql) are walked as `folha rhweb importar --sem-baixar --previa` does:
// each row goes to the record class of its code, and the rows whose class is not in this system yet
// are listed with their error line. Then the import formulas a clerk meets in the web-HR layouts: a
// date in the web HR's forms, a combo conversion, the month of a time card after the company's closing
// day, the month of an admission, and the notice projection of a dismissal. Nothing is stored.
#include "Command.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_importacao_webhr {

std::string Valor(TParserZUBRA &p, const std::string &formula) {
    const Variant v = p.Execute(formula, 1, std::to_string(p.RefEmUso()), "", "", 0, "", nullptr);
    return v.Type() == VarType::Date ? FormatDateTime("dd/mm/yyyy", v.AsDateTime()) : v.AsString();
}

void ShowImportacao() {
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TImportacaoZUBRAMgr mgr;
    mgr.FSemBaixar = true;
    mgr.Execute();
    std::cout << "  " << mgr.FRegistros << " registro(s) baixado(s) pendente(s)\n";
    for (const TErroRegistroZubra &e : mgr.FErros)
        std::cout << "  Erro " << e.Registro << ": " << e.Mensagem << "\n";
    std::cout << "  (folha rhweb importar --sem-baixar --previa --json dá o mesmo em JSON)\n\n";

    TConexao &con = *ConexaoAtual();
    // The formulas run inside a transaction that is rolled back: the closing day 20 given to the demo
    // company here, and the city a formula may register, do not stay.
    con.StartTransaction();
    try {
        con.Execute("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 20, BDTIPOCALCPROPAVISOPREVIO = 1 where "
                    "BDCODEMP = 1");
        con.Execute("update QRH_BASE_TPREPRESC set BDINIPRES = 1 where BDCODPRES = 11");
        TParserZUBRA p(nullptr);
        p.SetReferencia(202603);
        const char *formulas[][2] = {
            {"GetRefData('2026-03-15')", "a data do RH web (AAAA-MM-DD) no mês de referência"},
            {"GetDataVazia('15032026')", "a data de oito dígitos do RH web"},
            {"ConverteCamposComboBox(8, '4')", "o estado civil 4 do RH web no código deste sistema"},
            {"GetDescEstadoCivil(ConverteCamposComboBox(8, '1'))", "a descrição do estado civil convertido"},
            {"GetRefCartaoPonto('1', '25/03/2026')", "cartão de 25/03 com fechamento no dia 20: vai para abril"},
            {"GetRefCartaoPonto('1', '20/03/2026')", "cartão de 20/03, no dia do fechamento: fica em março"},
            {"GetRefDataAdm('1', '999', '2026-03-02')", "admissão de um colaborador novo: o mês da admissão"},
            {"GetCodCidIBGE('4209102')", "a cidade pelo código do IBGE"},
            {"GetDataProjecaoRescisao('1', '', '1', '02/03/2026', '11')",
             "aviso de Ana Paula (admitida em 02/04/2012): 30 + 3 x 13 anos = 69 dias"},
        };
        for (const auto &f : formulas)
            std::cout << "  " << f[0] << " = " << Valor(p, f[0]) << "   (" << f[1] << ")\n";
    } catch (...) {
        con.Rollback();
        throw;
    }
    con.Rollback();
    std::cout << "  (folha rhweb formula \"TEXTO\" --competencia AAAAMM avalia outra)\n";
}

RegisterDemoSection section{103, "Importação do RH web: os registros baixados de 03/2026 e as fórmulas de importação",
                            ShowImportacao};

} // namespace demo_importacao_webhr
} // namespace folha::app
