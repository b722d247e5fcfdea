# The application identity fixed at build time: the one place it is written. The C++ side reads it
# through shell/app_identity.h (definitions generated from here), the resources and desktop entry
# from these variables.
set(ORVANE_PRODUCT_NAME "Orvane")
set(ORVANE_IDENTIFIER "com.orvane.app")
set(ORVANE_DESCRIPTION "Orvane — a friendly PC health and process manager")
set(ORVANE_COMPANY "orvane")
set(ORVANE_VERSION ${PROJECT_VERSION})
set(ORVANE_VERSION_COMMAS "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
