# SPDX-License-Identifier: GPL-2.0-or-later
# Fails, and removes IMAGE, when the runtime image holds a snapshot marker: the runtime
# would take the bytes after it for the snapshot.
file(STRINGS ${IMAGE} hits REGEX "SN[AP]B" LENGTH_MINIMUM 4)
if(hits)
  file(REMOVE ${IMAGE})
  message(FATAL_ERROR "${IMAGE} contains a snapshot marker; it cannot carry a snapshot")
endif()
