#include "platform/jovconn/uMonitorDoBanco.h"

namespace folha {

std::vector<TProgramaComTransacao> ProgramasComTransacao(TConexao &prCon, int64_t prExceto) {
    std::vector<TProgramaComTransacao> programas;
    const auto linhas = prCon
                            .Query("select distinct a.MON$REMOTE_PROCESS, a.MON$REMOTE_PID, trim(a.MON$USER), "
                                   "a.MON$REMOTE_ADDRESS from MON$ATTACHMENTS a join MON$TRANSACTIONS t "
                                   "on t.MON$ATTACHMENT_ID = a.MON$ATTACHMENT_ID where a.MON$SYSTEM_FLAG = 0 "
                                   "and a.MON$ATTACHMENT_ID <> current_connection and t.MON$READ_ONLY = 0 "
                                   "and a.MON$REMOTE_PID is distinct from ?",
                                   {Variant(prExceto)})
                            .rows;
    for (const auto &r : linhas) {
        TProgramaComTransacao p;
        if (!r[0].IsNull())
            p.programa = r[0].AsString();
        if (!r[1].IsNull())
            p.processo = r[1].AsInt64();
        if (!r[2].IsNull())
            p.usuario = r[2].AsString();
        if (!r[3].IsNull())
            p.endereco = r[3].AsString();
        programas.push_back(std::move(p));
    }
    return programas;
}

bool BancoSomenteLeitura(TConexao &prCon) {
    const auto linhas = prCon.Query("select MON$READ_ONLY from MON$DATABASE").rows;
    return !linhas.empty() && linhas[0][0].AsInteger() != 0;
}

} // namespace folha
