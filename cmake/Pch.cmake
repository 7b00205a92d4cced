# Precompiled Qt headers: one header set for every target, so ccache and the
# compiler reuse the same work.
set(QL_PCH_HEADERS
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QByteArray>
  <QtCore/QDateTime>
  <QtCore/QVariant>
  <QtCore/QList>
  <QtCore/QHash>
  <QtCore/QMap>
  <QtCore/QObject>
  <QtWidgets/QWidget>
  <memory>
  <string>
  <vector>
  <functional>
  <optional>
  <cstdint>)

function(ql_use_pch target)
  target_precompile_headers(${target} PRIVATE ${QL_PCH_HEADERS})
endfunction()
