// The import of a client's file of self-employed services on a copy of the demo database: the city each
// stored service is taxed in (the taker's of its cost centre, else the worker's, else the company's), the
// service of value zero stored and flagged by the calculation, one audit entry per calculated service,
// and the status frame the host shows.
#include "payroll/other/selfemployed/uImportacaoLanServTercCSVDBMgr.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class ImportacaoServicosAutonomosTest : public DemoDatabaseTest {};

TEST_F(ImportacaoServicosAutonomosTest, CidadeDoServicoAuditoriaPorServicoEQuadroDeStatus) {
    Exec("insert into TCIDADE (BDCODCID, BDNOMCID, BDSIGLAUF) values (3106200, 'Belo Horizonte', 'MG')");
    Exec("update TTERCEIRO set BDCODCID = 3304557 where BDCODTER = 1181");
    Exec("insert into QRH_BASE_TCUSTOM_END (BDCODCENTRO, BDCODTPCC, BDREFCUSTO, BDCODCID) values (1, 3, 202501, "
         "3106200)");
    const std::string arquivo = TestDatabase::ScratchPath("servicos.csv");
    {
        std::ofstream f(arquivo, std::ios::binary);
        f << "1;1180;8001;02022026;03022026;;1000,00;\n"  // no cost centre, worker without city: the company's
             "1;1181;8002;02022026;03022026;;1000,00;0\n" // cost centre 0: none; the worker's city
             "1;1180;8003;03022026;04022026;;1000,00;3\n" // the taker's city of cost centre 1.3
             "1;1180;8004;03022026;04022026;;1000,00;4\n" // a taker without address: the company's city
             "1;1182;8005;04022026;05022026;;0,00;\n";    // a value of zero is a service, without value
        for (int i = 6; i <= 13; ++i)
            f << "1;1182;80" << (i < 10 ? "0" : "") << i << ";" << (i < 10 ? "0" : "") << i
              << "022026;20022026;2,5;100,00;\n";
    }
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    TfrStatusProcesso status;
    TImportacaoLanServTercCSVMgr mgr;
    mgr.FArquivo = arquivo;
    mgr.FStatusProcesso = &status;
    mgr.Execute();

    EXPECT_EQ(mgr.FLinhas, 13);
    EXPECT_EQ(mgr.FServicosGravados, 13);
    EXPECT_EQ(mgr.FServicosCalculados, 12);
    const std::string semValor = "Linha 5: Processo: Cálculo - Serviço sem valor informado. Empresa: 00001. Autônomo: "
                                 "001182 - John Smith. Serviço 000002 de 04/02/2026.";
    ASSERT_EQ(mgr.FInconsistencias_JOV.Count(), 1);
    EXPECT_EQ(mgr.FInconsistencias_JOV.GetItem(0).Tipo, TTipoInconsistencia::tiAtencao);
    EXPECT_EQ(mgr.FInconsistencias_JOV.GetItem(0).Texto, semValor);
    ASSERT_FALSE(dialogos.Mensagens.empty());
    EXPECT_EQ(dialogos.Mensagens.back().Texto,
              "Importação Finalizada!\rInconsistências foram encontradas, por favor verifique o arquivo.");

    EXPECT_EQ(LinhasDe("select BDNRDOC, BDCODCID, coalesce(BDCODCENTRO, 0), coalesce(BDCODTPCC, 0), BDPERCISS, "
                       "BDCODTIPO, extract(hour from BDHORASERV) * 60 + extract(minute from BDHORASERV) from "
                       "QRH_BASE_TSERVTERC where BDNRDOC between '8001' and '8005' "
                       "order by BDNRDOC"),
              (std::vector<std::string>{"8001|3550308|0|0|0|251|480", "8002|3304557|0|0|0|251|480",
                                        "8003|3106200|1|3|0|251|480", "8004|3550308|1|4|0|251|480",
                                        "8005|3550308|0|0|0|251|480"}));
    // Nothing calculated for the service without value; 2.5 % of ISS on each 100.00 of John's eight: 8 × 2.50.
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_BASE_CALC_TERC c join QRH_BASE_TSERVTERC s on s.BDCODEMP = "
                       "c.BDCODEMP and s.BDCODTER = c.BDCODTER and s.BDCODSERV = c.BDCODSERV where s.BDNRDOC = "
                       "'8005'"),
              (std::vector<std::string>{"0"}));
    EXPECT_EQ(LinhasDe("select sum(i.BDVALOR) from QRHF_BASE_ITEMS_CALCTERC i join QRH_BASE_TSERVTERC s on "
                       "s.BDCODEMP = i.BDCODEMP and s.BDCODTER = i.BDCODTER and s.BDCODSERV = i.BDCODSERV where "
                       "s.BDNRDOC between '8006' and '8013' and i.BDCODVER = 1184"),
              (std::vector<std::string>{"20"}));

    // One audit entry per calculated service.
    const std::vector<TLogEntrada> &log = mgr.FLogEvent->Entradas();
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(log.front().Campo, "BDCODEMP");
    EXPECT_EQ(log.front().Valor, "1");
    EXPECT_EQ(log.front().TipoAcao, 4);
    EXPECT_EQ(log.front().Acao, "Cálculo de autônomo através de importação.\nAutônomo: 1180");

    EXPECT_EQ(status.LabelPrincipal(), "Importação serviços RPA, aguarde...");
    EXPECT_EQ(status.LabelSecundario(), "Cálculo serviços RPA, aguarde...");
    EXPECT_EQ(status.MaximoPrincipal(), 14);
    EXPECT_EQ(status.PosicaoPrincipal(), 14);
    EXPECT_EQ(status.MaximoSecundario(), 14);
    EXPECT_EQ(status.PosicaoSecundario(), 14);
}

} // namespace
} // namespace folha::test
